// Stored password form: "$h1" followed by the bcrypt hash of the password's
// keyed digest (HMAC-SHA256 under a server setting, in base64). bcrypt reads
// only 72 bytes, 36 Turkish letters; the 44-character digest fits, so every
// character of the password counts. A hash without the mark is the older
// plain bcrypt of the password and is still accepted.
const crypto = require('crypto');

const MARK = '$h1';
const ROUNDS = 10;

class Passwords {
  // key: the server's password key (text); pool: a HashPool
  constructor(key, pool) {
    this.key = key;
    this.pool = pool;
    this.decoy = null;
  }

  digest(password) {
    return crypto.createHmac('sha256', this.key).update(password, 'utf8').digest('base64');
  }

  async hash(client, password) {
    return MARK + (await this.pool.hash(client, this.digest(password), ROUNDS));
  }

  // { match, outdated }: outdated when the stored hash is of the older form
  // and should be replaced now that the password is known.
  async verify(client, password, stored) {
    if (typeof stored === 'string' && stored.startsWith(`${MARK}$2`)) {
      return { match: await this.pool.compare(client, this.digest(password), stored.slice(MARK.length)), outdated: false };
    }
    if (typeof stored === 'string' && /^\$2[aby]\$/.test(stored)) {
      return { match: await this.pool.compare(client, password, stored), outdated: true };
    }
    // No usable hash: compared against a decoy all the same, so that the
    // answer time does not tell whether the account exists.
    if (!this.decoy) this.decoy = this.hash('', crypto.randomBytes(16).toString('hex'));
    await this.pool.compare(client, this.digest(password), (await this.decoy).slice(MARK.length));
    return { match: false, outdated: false };
  }
}

module.exports = { Passwords, MARK };
