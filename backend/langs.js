// Ids of the shipped "langs" table (the content builder's language list):
// the only main and learning languages an account can have.
const LANG_IDS = Object.freeze([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19]);

module.exports = { LANG_IDS };
