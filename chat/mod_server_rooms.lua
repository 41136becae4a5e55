-- Rooms that belong to the server: made from the configuration at start,
-- persistent and public, with settings no occupant may change. Nobody is
-- owner or admin of them, so the owner's configuration form, destruction
-- and affiliation changes are refused to every client. Any owner or admin
-- left in the stored room (from an older configuration) is dropped, and
-- the settings below are applied again on every start.
--
--   server_rooms = { "name" }   -- room nodes on this component

local jid_join = require "util.jid".join;
local jid_prep = require "util.jid".prep;

local muc = module:depends("muc");

local function settle(room)
	room:set_persistent(true);
	room:set_public(true);
	room:set_members_only(false);
	room:set_allow_member_invites(false);
	room:set_password(nil);
	room:set_moderated(false);
	room:set_whois("anyone");
	room:set_changesubject(false);
	room:set_historylength(0);
	for jid, affiliation in room:each_affiliation() do
		if affiliation == "owner" or affiliation == "admin" then
			room._affiliations[jid] = nil;
			room._affiliation_data[jid] = nil;
		end
	end
	room:save(true);
end

for _, name in ipairs(module:get_option_array("server_rooms", {})) do
	local room_jid = jid_prep(jid_join(name, module.host));
	if not room_jid then
		module:log("error", "Not a room name: %q", name);
	else
		local room = muc.get_room_from_jid(room_jid);
		if not room then
			room = muc.create_room(room_jid);
		end
		if room then
			settle(room);
			module:log("info", "Room %s belongs to the server", room_jid);
		else
			module:log("error", "Could not make room %s", room_jid);
		end
	end
end
