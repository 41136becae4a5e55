// The one door in front of Parse Server. Clients get exactly the calls the
// application makes; everything else Parse offers (sign-up at /users,
// installations, sessions, files, batches, schemas, ...) is refused here,
// because a route that is merely unused is still open to an attacker's curl.
//
// For each allowed call the gate
//   - matches the decoded path exactly (so "/functions/%73ignIn" is signIn),
//   - counts it against its per-client-address allowance,
//   - reads the body itself under a size cap and hands Parse the parsed
//     object, so Parse never buffers more than the cap,
//   - logs a failing answer once, without its body.
// A request with the right master key (Cloud Code, administration) passes
// untouched.
const crypto = require('crypto');
const net = require('net');

const digest = (text) => crypto.createHash('sha256').update(String(text)).digest();

// Plain IPv4 for a v4-mapped address; IPv6 clients by their /64, since one
// client is handed a whole /64 and could take a fresh address per request.
function clientKey(address) {
  if (!address) return '';
  if (address.startsWith('::ffff:') && net.isIPv4(address.slice(7))) return address.slice(7);
  if (!net.isIPv6(address)) return address;
  const [head, tail = ''] = address.split('::');
  const left = head ? head.split(':') : [];
  const right = tail ? tail.split(':') : [];
  const groups = address.includes('::')
    ? [...left, ...Array(8 - left.length - right.length).fill('0'), ...right]
    : left;
  return `${groups.slice(0, 4).map((g) => parseInt(g, 16).toString(16)).join(':')}::/64`;
}

// Fixed-window counters per (bucket, client). Old windows are swept so that
// many clients cannot grow the table without bound.
class Limiter {
  constructor(windowMs) {
    this.windowMs = windowMs;
    this.counts = new Map();
    this.windowStart = Date.now();
  }

  // True while the client still has allowance left in this window.
  take(bucket, client, limit) {
    const now = Date.now();
    if (now - this.windowStart >= this.windowMs) {
      this.counts.clear();
      this.windowStart = now;
    }
    const key = `${bucket} ${client}`;
    const used = (this.counts.get(key) || 0) + 1;
    this.counts.set(key, used);
    return used <= limit;
  }
}

// options: { mountPath, masterKey, windowMs, limits: {bucket: n},
//   routes: { 'POST /functions/signIn': 'signIn' | null, ... } (bucket or null),
//   trustedProxies: [addresses], maxBodyBytes, log }
function gate(options) {
  const masterDigest = digest(options.masterKey);
  const limiter = new Limiter(options.windowMs);
  const trusted = new Set(options.trustedProxies.map(clientKey));
  const log = options.log || ((line) => console.error(line));

  const isMaster = (req) => {
    const given = req.headers['x-parse-master-key'];
    return typeof given === 'string' && crypto.timingSafeEqual(digest(given), masterDigest);
  };

  // Behind a configured proxy, the client is the last address that proxy
  // put into X-Forwarded-For; from anyone else the header is not believed.
  const clientOf = (req) => {
    let client = clientKey(req.socket.remoteAddress);
    if (!trusted.has(client)) return client;
    const hops = String(req.headers['x-forwarded-for'] || '')
      .split(',')
      .map((s) => s.trim())
      .filter(Boolean);
    while (hops.length) {
      const hop = hops.pop();
      if (!net.isIP(hop)) break;
      client = clientKey(hop);
      if (!trusted.has(client)) break;
    }
    return client;
  };

  const answer = (res, status, code, error) => {
    if (res.headersSent) return;
    res.statusCode = status;
    res.setHeader('Content-Type', 'application/json; charset=utf-8');
    res.setHeader('Connection', 'close');
    res.end(JSON.stringify({ code, error }));
  };

  return function backendGate(req, res, next) {
    const started = Date.now();
    const client = clientOf(req);
    const raw = req.url || '';
    const query = raw.indexOf('?');
    let path = null;
    try {
      path = decodeURIComponent(query < 0 ? raw : raw.slice(0, query));
    } catch {
      // stays null: refused below
    }
    const shown = JSON.stringify(path === null ? raw.slice(0, 200) : path.slice(0, 200));
    res.on('finish', () => {
      if (res.statusCode >= 400) {
        log(`backend: ${req.method} ${shown} from ${client}: ${res.statusCode} in ${Date.now() - started} ms`);
      }
    });

    // Cloud Code learns the client from the gate alone.
    delete req.headers['x-tolvinar-client'];
    if (isMaster(req)) return next();
    req.headers['x-tolvinar-client'] = client;

    const prefix = options.mountPath;
    const route =
      path !== null && path.startsWith(`${prefix}/`) ? `${req.method} ${path.slice(prefix.length)}` : '';
    if (!Object.prototype.hasOwnProperty.call(options.routes, route) || query >= 0) {
      return answer(res, 403, 119, 'This operation is not allowed.');
    }
    const bucket = options.routes[route];
    if (bucket && !limiter.take(bucket, client, options.limits[bucket])) {
      return answer(res, 429, 155, 'Too many requests.');
    }
    if (req.method === 'GET') return next();

    const type = String(req.headers['content-type'] || '');
    if (!/^application\/json\s*(;|$)/i.test(type)) {
      return answer(res, 415, 107, 'The body must be JSON.');
    }
    const declared = Number(req.headers['content-length']);
    if (declared > options.maxBodyBytes) {
      return answer(res, 413, 130, 'The request body is too large.');
    }
    const chunks = [];
    let size = 0;
    let refused = false;
    req.on('data', (chunk) => {
      if (refused) return;
      size += chunk.length;
      if (size > options.maxBodyBytes) {
        refused = true;
        answer(res, 413, 130, 'The request body is too large.');
        req.pause();
        return;
      }
      chunks.push(chunk);
    });
    req.on('error', () => {
      refused = true;
    });
    req.on('end', () => {
      if (refused) return;
      let body;
      try {
        body = JSON.parse(Buffer.concat(chunks).toString('utf8'));
      } catch {
        return answer(res, 400, 107, 'The body is not valid JSON.');
      }
      // Keys starting with "_" are Parse's in-body overrides (method, keys,
      // session); the application never sends them.
      if (!body || typeof body !== 'object' || Array.isArray(body) || Object.keys(body).some((k) => k.startsWith('_'))) {
        return answer(res, 400, 107, 'The body must be a plain JSON object.');
      }
      // Parse's own body parser sees a finished stream and keeps this.
      req.body = body;
      req._body = true;
      next();
    });
  };
}

module.exports = { gate, clientKey };
