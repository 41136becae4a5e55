// One bcrypt operation at a time, off the server's event loop.
const { parentPort } = require('worker_threads');
const bcrypt = require('bcryptjs');

parentPort.on('message', ({ id, op, input, hash, rounds }) => {
  try {
    const result = op === 'hash' ? bcrypt.hashSync(input, rounds) : bcrypt.compareSync(input, hash);
    parentPort.postMessage({ id, result });
  } catch (err) {
    parentPort.postMessage({ id, error: String(err && err.message) });
  }
});
