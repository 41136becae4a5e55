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

local open = module:shared("open"); -- address -> streams open
-- Addresses seen lately, each with its guest allowance; bounded, and an
-- address that falls out starts again with a full allowance.
local guests = module:shared("guests");
guests.by_address = guests.by_address or cache.new(10000);

local function refuse(session, text)
	session.log("warn", "%s from %s", text, session.ip or "?");
	session:close({ condition = "policy-violation", text = text });
end

module:hook("stream-features", function(event)
	local session = event.origin;
	if session.address_counted or not session.ip then return; end
	session.address_counted = true;
	local n = (open[session.ip] or 0) + 1;
	open[session.ip] = n;
	if n > max_connections then
		refuse(session, "Too many connections from one address");
		return true;
	end
end, 1000);

module:hook_global("c2s-closed", function(event)
	local session = event.session;
	if not session.address_counted or session.address_released then return; end
	session.address_released = true;
	local n = (open[session.ip] or 1) - 1;
	open[session.ip] = n > 0 and n or nil;
end);

if module:get_option_string("authentication") == "anonymous" then
	module:hook("authentication-success", function(event)
		local session = event.session;
		local ip = session.ip or "";
		local allowance = guests.by_address:get(ip);
		if not allowance then
			allowance = throttle.create(guest_burst, guest_burst * 60 / guests_per_minute);
			guests.by_address:set(ip, allowance);
		end
		if not allowance:poll(1) then
			refuse(session, "Too many guests from one address");
			return true;
		end
	end, 1000);
end
