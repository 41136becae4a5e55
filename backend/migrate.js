// Brings accounts stored by earlier versions up to date, at start.
// Each e-mail account without a key gets one, oldest first; one whose key an
// older account holds keeps none and is still found by its exact e-mail.
async function keyOlderAccounts(Parse) {
  const master = { useMasterKey: true };
  const query = new Parse.Query('user');
  query.equalTo('usertype', 'form');
  query.doesNotExist('emailkey');
  query.ascending('createdAt');
  query.limit(1000);
  const { emailKey } = require('./email');
  let keyed = 0;
  let left = 0;
  for (;;) {
    const batch = await query.find(master);
    let progress = false;
    for (const obj of batch) {
      obj.set('emailkey', emailKey(obj.get('email') || ''));
      try {
        await obj.save(null, master);
        keyed++;
        progress = true;
      } catch (err) {
        if (err.code !== Parse.Error.DUPLICATE_VALUE) throw err;
        left++;
      }
    }
    // What is left in a full batch are accounts whose key is taken.
    if (!progress || batch.length < 1000) break;
  }
  return { keyed, left };
}

module.exports = { keyOlderAccounts };
