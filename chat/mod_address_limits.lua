-- Per-address limits on client streams, shared by every host it is loaded on:
--   address_max_connections = 50     -- client streams open at once
--   address_guest_burst = 100        -- anonymous sign-ins at once ...
--   address_guests_per_minute = 30   -- ... and how fast they come back
-- A stream over a limit is closed with "policy-violation".

local throttle = require "util.throttle";
local cache = require "util.cache";

local max_connections = module:get_option_number("address_max_connections", 50);
local guest_burst = module:get_option_number("address_guest_burst", 100);
local guests_per_minute = module:get_option_number("address_guests_per_minute", 30);

local st = require "util.stanza";

local open = module:shared("open"); -- address -> streams open
-- Each counted stream's connection -> its address; the close event always
-- names the connection, while the session may be gone by then.
local counted = module:shared("counted");
if not getmetatable(counted) then setmetatable(counted, { __mode = "k" }); end
-- Addresses seen lately, each with its guest allowance; bounded, and an
-- address that falls out starts again with a full allowance.
local guests = module:shared("guests");
guests.by_address = guests.by_address or cache.new(10000);

module:hook("stream-features", function(event)
	local session = event.origin;
	local conn, ip = session.conn, session.ip;
	if not conn or not ip or counted[conn] then return; end
	counted[conn] = ip;
	local n = (open[ip] or 0) + 1;
	open[ip] = n;
	if n > max_connections then
		session.log("warn", "Too many connections from %s", ip);
		session:close({ condition = "policy-violation", text = "Too many connections from one address" });
		return true;
	end
end, 1000);

module:hook_global("c2s-closed", function(event)
	local ip = event.conn and counted[event.conn];
	if not ip then return; end
	counted[event.conn] = nil;
	local n = (open[ip] or 1) - 1;
	open[ip] = n > 0 and n or nil;
end);

-- Anonymous sign-ins are counted when asked for, and refused over the limit.
if module:get_option_string("authentication") == "anonymous" then
	module:hook("stanza/urn:ietf:params:xml:ns:xmpp-sasl:auth", function(event)
		local session = event.origin;
		local ip = session.ip or "";
		local allowance = guests.by_address:get(ip);
		if not allowance then
			allowance = throttle.create(guest_burst, guest_burst * 60 / guests_per_minute);
			guests.by_address:set(ip, allowance);
		end
		if allowance:poll(1) then return; end
		session.log("warn", "Too many guests from %s", ip);
		session.send(st.stanza("failure", { xmlns = "urn:ietf:params:xml:ns:xmpp-sasl" })
			:tag("temporary-auth-failure"):up()
			:tag("text"):text("Too many guests from one address"));
		session:close({ condition = "policy-violation", text = "Too many guests from one address" });
		return true;
	end, 1000);
end
