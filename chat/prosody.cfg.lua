-- The room server of the chat: one host for learners' accounts, one host for
-- guests and one multi-user chat service holding the common room.
--
-- scripts/chat fills in the @...@ values for a throwaway local server. A
-- production server uses the same hosts and room settings; the lines marked
-- "Production" say what changes there.

data_path = "@STATE@/data"
pidfile = "@STATE@/prosody.pid"
log = { { levels = { min = "info" }, to = "file", filename = "@STATE@/prosody.log" } }

-- Run as whoever started it (the script may run as root in CI).
run_as_root = true

modules_enabled = { "disco", "saslauth", "ping" }
-- Production: STARTTLS on the plain port.
-- modules_enabled = { "disco", "saslauth", "ping", "tls" }
-- No server-to-server traffic: the room and every learner are on this server.
modules_disabled = { "s2s", "offline", "c2s_bidi" }

c2s_interfaces = { "127.0.0.1" }
c2s_ports = { @PORT@ }
-- Production: listen on every interface, on the port the application is built with.
-- c2s_interfaces = { "*" }

-- Loopback only, no certificate: plain streams.
c2s_require_encryption = false
allow_unencrypted_plain_auth = false
-- Production: a certificate for the three hosts and TLS required on every stream.
-- certificates = "certs"
-- c2s_require_encryption = true

storage = "internal"
authentication = "internal_hashed"

-- Learners with an e-mail: the application creates their account in band,
-- then logs in with it.
VirtualHost "@DOMAIN@"
    modules_enabled = { "register" }
    allow_registration = true
    -- Loopback clients are exempt from the limits below; tests make many accounts.
    -- Production: registration limited per address.
    -- min_seconds_between_registrations = 60
    -- registration_throttle_max = 10
    -- registration_throttle_period = 3600
    -- registration_blacklist = { }

-- Learners without an e-mail: anonymous sessions with a new identity each.
VirtualHost "guest.@DOMAIN@"
    authentication = "anonymous"
    allow_anonymous_s2s = false

-- The common room lives here. A room comes into being when the first learner
-- joins (no configuration step), shows every occupant's real address to the
-- others, keeps no history and goes away with its last occupant.
Component "rooms.@DOMAIN@" "muc"
    muc_room_locking = false
    muc_room_default_public = true
    muc_room_default_persistent = false
    muc_room_default_public_jids = true
    muc_room_default_members_only = false
    muc_room_default_moderated = false
    muc_room_default_history_length = 0
    max_history_messages = 0
    -- Room nicknames are the clients' identities, which are longer than the default limit.
    muc_max_nick_length = 64
    restrict_room_creation = false
