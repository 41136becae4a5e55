// The form of an e-mail address that decides which account it names:
// compatibility-normalised, case-folded, without blanks or invisible format
// characters at its ends, without invisible format characters inside, and
// without the trailing dot a fully written domain may carry. What the
// learner typed is kept beside it for display.
function emailKey(typed) {
  return String(typed)
    .normalize('NFKC')
    .replace(/\p{Cf}+/gu, '')
    .trim()
    .toUpperCase() // upper then lower folds ß to ss, as full case folding does
    .toLowerCase()
    .normalize('NFKC')
    .replace(/\.+$/, '');
}

module.exports = { emailKey };
