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

-- The modules in chat/ beside this file.
plugin_paths = { "@MODULES@" }

modules_enabled = { "disco", "saslauth", "ping", "address_limits" }
-- Production: STARTTLS on the plain port.
-- modules_enabled = { "disco", "saslauth", "ping", "address_limits", "tls" }
-- No server-to-server traffic: the room and every learner are on this server.
modules_disabled = { "s2s", "offline", "c2s_bidi" }

c2s_interfaces = { "127.0.0.1" }
c2s_ports = { @PORT@ }
-- Production: listen on every interface, on the port the application is built with.
-- c2s_interfaces = { "*" }

-- Loopback only, no certificate: plain streams.
c2s_require_encryption = false
-- Account tokens go in SASL PLAIN: inside TLS in production, in the clear
-- only on this loopback test server.
allow_unencrypted_plain_auth = true
-- Production: a certificate for the three hosts and TLS required on every stream.
-- certificates = "certs"
-- c2s_require_encryption = true

storage = "internal"

-- Lines go out at once. With Nagle's algorithm a line to a client that has
-- not yet acknowledged the one before (clients delay that acknowledgement
-- while they also send) waits for it, up to 40 ms.
network_settings = { nagle = false }

-- A stream gets no bigger stanzas than a chat line at its longest needs.
c2s_stanza_size_limit = 16384

-- Per address (mod_address_limits): streams open at once, and anonymous
-- sign-ins (a burst, then so many a minute). Generous enough for a school
-- behind one address.
address_max_connections = @MAX_CONNECTIONS@
address_guest_burst = @GUEST_BURST@
address_guests_per_minute = @GUESTS_PER_MINUTE@

-- Learners with an e-mail: the back-end issues each signed-in learner a
-- token for the chat account of their display name, signed with the secret
-- in this file; the account needs no registration, and no client can make,
-- change or remove one (no in-band registration at all).
VirtualHost "@DOMAIN@"
    authentication = "chat_token"
    chat_token_secret_file = "@TOKEN_SECRET_FILE@"

-- Learners without an e-mail: anonymous sessions with a new identity each.
VirtualHost "guest.@DOMAIN@"
    authentication = "anonymous"
    allow_anonymous_s2s = false

-- The common room lives here. It belongs to the server (mod_server_rooms):
-- made from this configuration, persistent and public, showing every
-- occupant's real address to the others, keeping no history; nobody is its
-- owner, so no occupant can change, lock or destroy it. No client may make
-- other rooms.
Component "rooms.@DOMAIN@" "muc"
    modules_enabled = { "server_rooms" }
    server_rooms = { "tolvinarroom" }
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
    restrict_room_creation = true
