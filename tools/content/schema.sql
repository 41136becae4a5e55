-- Schema of the pre-filled database shipped as mobile/tolvinar.zip.
-- users, userlevels and words ship empty; their defaults are the starting
-- values of a new row. tokens and users.fbwallshare are added by the app.
-- The file ships in WAL mode, the mode the app keeps it in: its first open
-- then needs no switch, which syncs the file four times before the first screen.
PRAGMA journal_mode=WAL;
CREATE TABLE langs (
    id INTEGER PRIMARY KEY,
    show TEXT NOT NULL DEFAULT '',
    ham TEXT NOT NULL DEFAULT '',
    eng TEXT NOT NULL DEFAULT '',
    levelcount INTEGER NOT NULL DEFAULT 0,
    sortlang TEXT NOT NULL DEFAULT ''
);
CREATE TABLE levels (
    id INTEGER PRIMARY KEY,
    levelno INTEGER NOT NULL,
    title TEXT NOT NULL DEFAULT ''
);
CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user TEXT DEFAULT '',
    sex TEXT DEFAULT '',
    email TEXT DEFAULT '',
    date TEXT DEFAULT '',
    mainlang INTEGER DEFAULT 0,
    learninglang INTEGER DEFAULT 0,
    usertype TEXT DEFAULT '',
    isactive INTEGER DEFAULT 0,
    status INTEGER DEFAULT 0
);
CREATE TABLE userlevels (
    userid INTEGER NOT NULL,
    levelid INTEGER NOT NULL,
    learninglangid INTEGER NOT NULL,
    isopen INTEGER DEFAULT 0,
    iscomplate INTEGER DEFAULT 0,
    isactive INTEGER DEFAULT 0,
    levelpoint INTEGER DEFAULT 0,
    activegame TEXT DEFAULT '',
    record INTEGER DEFAULT 0,
    lastpart INTEGER DEFAULT 1
);
CREATE INDEX userlevels_key ON userlevels (userid, learninglangid, levelid);
CREATE TABLE words (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    userid INTEGER NOT NULL,
    wordlevel TEXT NOT NULL,
    wordID INTEGER NOT NULL,
    ses TEXT DEFAULT '',
    img TEXT DEFAULT '',
    mainword TEXT DEFAULT '',
    learningword TEXT DEFAULT '',
    successpoint INTEGER DEFAULT 0
);
CREATE INDEX words_key ON words (userid, wordlevel, wordID);
