// Allowances as token buckets: a client's bucket holds `limit` calls and
// refills at `limit` per window, so no moment lets more than `limit` through
// at once and a steady client gets limit per window (a fixed window would
// let twice the limit through around its turn).
//
// The buckets live in Redis when a store is given, so several back-end
// processes share one allowance per client. While the store cannot be
// reached, each process keeps buckets of its own with the same rule.
const { createClient, defineScript } = require('redis');

// KEYS[1] bucket; ARGV: limit, window ms. Answers 1 when a call may pass.
// The store's own clock, so that every process reads one time.
const TAKE = `
local limit = tonumber(ARGV[1])
local window = tonumber(ARGV[2])
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local state = redis.call('HMGET', KEYS[1], 'tokens', 'at')
local tokens = tonumber(state[1]) or limit
local at = tonumber(state[2]) or now
tokens = math.min(limit, tokens + math.max(0, now - at) * limit / window)
local passed = 0
if tokens >= 1 then
  tokens = tokens - 1
  passed = 1
end
redis.call('HSET', KEYS[1], 'tokens', tostring(tokens), 'at', tostring(now))
redis.call('PEXPIRE', KEYS[1], window)
return passed
`;

class MemoryBuckets {
  constructor() {
    this.buckets = new Map();
    this.swept = Date.now();
  }

  take(key, limit, windowMs) {
    const now = Date.now();
    // A bucket untouched for a window is full again: forget it, so that
    // many clients cannot grow the table without bound.
    if (now - this.swept >= windowMs) {
      for (const [k, b] of this.buckets) if (now - b.at >= b.windowMs) this.buckets.delete(k);
      this.swept = now;
    }
    const b = this.buckets.get(key) || { tokens: limit, at: now, windowMs };
    b.tokens = Math.min(limit, b.tokens + ((now - b.at) * limit) / windowMs);
    b.at = now;
    b.windowMs = windowMs;
    const passed = b.tokens >= 1;
    if (passed) b.tokens -= 1;
    this.buckets.set(key, b);
    return passed;
  }
}

const STORE_TIMEOUT_MS = 500;

class Allowances {
  // options: { windowMs, redisUrl (none: this process only), prefix, log }
  constructor(options) {
    this.windowMs = options.windowMs;
    this.prefix = options.prefix || 'tolvinar:allowance:';
    this.log = options.log || ((line) => console.error(line));
    this.memory = new MemoryBuckets();
    this.store = null;
    this.storeDown = false;
    if (options.redisUrl) {
      this.store = createClient({
        url: options.redisUrl,
        disableOfflineQueue: true,
        socket: { connectTimeout: 2000, reconnectStrategy: (n) => Math.min(100 * 2 ** n, 2000) },
        scripts: {
          take: defineScript({
            NUMBER_OF_KEYS: 1,
            SCRIPT: TAKE,
            transformArguments: (key, limit, windowMs) => [key, String(limit), String(windowMs)],
            transformReply: (reply) => reply,
          }),
        },
      });
      // Reported once per outage by take(); the client retries by itself.
      this.store.on('error', () => {});
    }
  }

  // Waits a little for the store at start; an unreachable one is retried
  // in the background while this process keeps the allowances.
  async connect() {
    if (!this.store) return;
    let timer;
    const ready = this.store.connect().then(
      () => true,
      () => false,
    );
    const late = new Promise((resolve) => {
      timer = setTimeout(() => resolve(false), 2000);
    });
    if (!(await Promise.race([ready, late]))) this.down();
    clearTimeout(timer);
  }

  down() {
    if (!this.storeDown) this.log('backend: the allowance store cannot be reached; allowances are kept in this process');
    this.storeDown = true;
  }

  // True while the client has allowance left for the bucket.
  async take(bucket, client, limit) {
    const key = `${this.prefix}${bucket}:${client}`;
    if (this.store && this.store.isReady) {
      try {
        let timer;
        const late = new Promise((_, reject) => {
          timer = setTimeout(() => reject(new Error('late')), STORE_TIMEOUT_MS);
        });
        const passed = await Promise.race([this.store.take(key, limit, this.windowMs), late]).finally(() =>
          clearTimeout(timer),
        );
        if (this.storeDown) this.log('backend: the allowance store is back');
        this.storeDown = false;
        return passed === 1;
      } catch {
        this.down();
      }
    } else if (this.store) {
      this.down();
    }
    return this.memory.take(key, limit, this.windowMs);
  }

  async close() {
    if (this.store && this.store.isOpen) await this.store.quit().catch(() => {});
  }
}

module.exports = { Allowances, MemoryBuckets };
