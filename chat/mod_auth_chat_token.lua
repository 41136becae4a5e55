-- Accounts whose password is a token that the back-end issued to the
-- signed-in learner: a JSON Web Token (HS256) naming the account ("sub"),
-- meant for this server ("aud" = "chat") and ending at "exp" (seconds),
-- signed with a secret that only this server and the back-end hold. No
-- account is stored here; none can be created, changed or removed by a
-- client.
--
--   chat_token_secret_file = "/path"   -- the shared secret, its first line

local jwt = require "util.jwt";
local new_sasl = require "util.sasl".new;

local secret_file = module:get_option_string("chat_token_secret_file");

local function read_secret()
	local file = secret_file and io.open(secret_file, "r");
	if not file then return nil; end
	local line = file:read("*l");
	file:close();
	line = line and line:match("^%s*(.-)%s*$");
	return line ~= "" and line or nil;
end

local secret = read_secret();
if not secret then
	error("chat_token_secret_file does not hold a secret", 0);
end

local provider = {};

function provider.test_password(username, password)
	if type(password) ~= "string" or #password > 4096 then return nil, "not-authorized"; end
	local ok, claims = jwt.verify(secret, password);
	if ok ~= true or type(claims) ~= "table" then return nil, "not-authorized"; end
	if claims.aud ~= "chat" or claims.sub ~= username then return nil, "not-authorized"; end
	if type(claims.exp) ~= "number" or claims.exp <= os.time() then return nil, "not-authorized"; end
	return true;
end

function provider.get_password()
	return nil, "Passwords are not kept here.";
end

function provider.set_password()
	return nil, "Passwords are issued by the back-end.";
end

function provider.user_exists(username)
	-- Account names are the hexadecimal UTF-8 of a display name.
	return type(username) == "string" and username:match("^[0-9a-f]+$") ~= nil;
end

function provider.users()
	return function() return nil; end;
end

function provider.create_user()
	return nil, "Accounts are issued by the back-end.";
end

function provider.delete_user()
	return nil, "Accounts are issued by the back-end.";
end

function provider.get_sasl_handler()
	return new_sasl(module.host, {
		plain_test = function(_, username, password)
			return provider.test_password(username, password) == true, true;
		end;
	});
end

module:provides("auth", provider);
