// Hashing a flood of sign-ins holds no other call: an honest sign-in from
// another address takes its turn beside the flood instead of behind it.
const { test } = require('node:test');
const assert = require('node:assert/strict');
require('./helpers'); // reads the fixture's env file
const { runLoad } = require('../load-signin');

test('a flood of sign-ins from a few addresses does not hold an honest one', async () => {
  const server = {
    base: process.env.TOLVINAR_BACKEND_URL,
    appId: process.env.TOLVINAR_BACKEND_APP_ID,
    clientKey: process.env.TOLVINAR_BACKEND_CLIENT_KEY,
  };
  const r = await runLoad(server, { addresses: 4, perAddress: 25, honest: 2, firstOctet: 130 });
  const figures = JSON.stringify(r);
  assert.deepEqual(r.flood.statuses, { 200: 100 }, figures);
  // Served in turn, the honest sign-in waits for a few of the flood's
  // hashes; behind the whole queue it would wait for all still queued when
  // it was sent. Counted from its own start: a later honest sign-in is sent
  // after the flood has gone on for a while, longer on a busy machine.
  assert.ok(100 - r.honest[0].floodAnsweredAtStart >= 20, figures);
  for (const h of r.honest) {
    assert.equal(h.status, 200, figures);
    const queued = 100 - h.floodAnsweredAtStart;
    if (queued >= 20) assert.ok(h.floodAnsweredBefore - h.floodAnsweredAtStart < queued / 2, figures);
  }
  assert.equal(r.other.status, 200, figures);
  assert.ok(r.other.floodAnsweredBefore < 100, figures);
});
