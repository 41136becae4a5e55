#!/usr/bin/env node
// Sign-in under load: many addresses send sign-ins all at once while an
// honest learner signs in from an address of its own. Prints the honest
// sign-ins' answer times and the flood's figures; fails when an honest
// sign-in takes longer than the goal.
//
//   node backend/load-signin.js [--addresses 20] [--per-address 30] [--goal-ms 2000]
//
// Against the server of TOLVINAR_BACKEND_ENV_FILE, or else one of its own
// (scripts/backend in a temporary folder, stopped at the end). Traffic goes
// to loopback only; the flood's addresses are 127.0.0.x.
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

function post(base, appId, clientKey, fn, params, localAddress) {
  const target = new URL(`${base}/functions/${fn}`);
  const body = JSON.stringify(params);
  const t0 = process.hrtime.bigint();
  return new Promise((resolve) => {
    const req = http.request(
      {
        host: target.hostname,
        port: target.port,
        path: target.pathname,
        method: 'POST',
        localAddress,
        agent: false,
        headers: {
          'X-Parse-Application-Id': appId,
          'X-Parse-REST-API-Key': clientKey,
          'Content-Type': 'application/json',
          'Content-Length': Buffer.byteLength(body),
        },
      },
      (res) => {
        res.resume();
        res.on('end', () => resolve({ status: res.statusCode, ms: Number(process.hrtime.bigint() - t0) / 1e6 }));
      },
    );
    req.setTimeout(120000, () => req.destroy(new Error('timeout')));
    req.on('error', () => resolve({ status: 0, ms: Number(process.hrtime.bigint() - t0) / 1e6 }));
    req.end(body);
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (list, q) => {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
};

// server: { base, appId, clientKey }. Answers the figures; for each honest
// sign-in, how many flood answers had arrived when it was sent and when it
// was answered.
async function runLoad(server, { addresses = 20, perAddress = 30, honest = 3, firstOctet = 100 } = {}) {
  const call = (fn, params, from) => post(server.base, server.appId, server.clientKey, fn, params, from);
  const email = `load.${process.pid}.${Date.now()}@example.test`;
  const account = {
    username: 'Honest', password: 'honest password', email, mainlang: 1, learninglang: 7, usertype: 'form',
    os: 'Linux', manufacturer: 'Load', model: '6.4.2', defaultlang: 'tr',
  };
  const made = await call('createUser', account, `127.0.${firstOctet}.250`);
  if (made.status !== 200) throw new Error(`could not make the honest account (${made.status})`);

  let answered = 0;
  const t0 = Date.now();
  const flood = [];
  for (let a = 0; a < addresses; a++) {
    for (let i = 0; i < perAddress; i++) {
      // Guesses at the honest learner's password.
      flood.push(
        call('signIn', { email, password: `guess ${a} ${i}`, learninglang: 7 }, `127.0.${firstOctet}.${a + 1}`).then((r) => {
          answered++;
          return r;
        }),
      );
    }
  }
  // A call with no hash at all, while the flood is queued.
  const otherDone = sleep(150)
    .then(() => call('registrationSearch', { email, usertype: 'form', learninglang: 7 }, `127.0.${firstOctet}.240`))
    .then((r) => ({ ...r, floodAnsweredBefore: answered }));
  const honestAnswers = [];
  for (let h = 0; h < honest; h++) {
    await sleep(h === 0 ? 100 : 400);
    const floodAnsweredAtStart = answered;
    const r = await call('signIn', { email, password: account.password, learninglang: 7 }, `127.0.${firstOctet}.${200 + h}`);
    honestAnswers.push({ ...r, floodAnsweredAtStart, floodAnsweredBefore: answered });
  }
  const other = await otherDone;
  const results = await Promise.all(flood);
  const floodMs = Date.now() - t0;
  const statuses = {};
  for (const r of results) statuses[r.status] = (statuses[r.status] || 0) + 1;
  const times = results.map((r) => r.ms);
  return {
    flood: { calls: flood.length, statuses, ms: floodMs, p50: quantile(times, 0.5), p95: quantile(times, 0.95), max: quantile(times, 1) },
    honest: honestAnswers,
    other,
  };
}

async function main() {
  const args = process.argv.slice(2);
  const opt = (name, fallback) => {
    const i = args.indexOf(`--${name}`);
    return i >= 0 ? Number(args[i + 1]) : fallback;
  };
  const goal = opt('goal-ms', 2000);
  let dir = null;
  let envFile = process.env.TOLVINAR_BACKEND_ENV_FILE;
  const script = path.join(__dirname, '..', 'scripts', 'backend');
  if (!envFile) {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvinar-load-'));
    execFileSync(script, ['start', dir], { stdio: ['ignore', 'ignore', 'inherit'] });
    envFile = path.join(dir, 'env');
  }
  try {
    const env = {};
    for (const line of fs.readFileSync(envFile, 'utf8').split('\n')) {
      const m = /^(TOLVINAR_BACKEND_[A-Z_]+)=(.*)$/.exec(line.trim());
      if (m) env[m[1]] = m[2];
    }
    const server = { base: env.TOLVINAR_BACKEND_URL, appId: env.TOLVINAR_BACKEND_APP_ID, clientKey: env.TOLVINAR_BACKEND_CLIENT_KEY };
    const addresses = opt('addresses', 20);
    const perAddress = opt('per-address', 30);
    const r = await runLoad(server, { addresses, perAddress });
    const f = r.flood;
    console.log(`flood: ${addresses} addresses x ${perAddress} sign-ins = ${f.calls} calls, all answered in ${f.ms} ms`);
    console.log(`flood answers: ${JSON.stringify(f.statuses)}; answer time p50 ${f.p50.toFixed(0)} ms, p95 ${f.p95.toFixed(0)} ms, max ${f.max.toFixed(0)} ms`);
    for (const h of r.honest) {
      console.log(`honest sign-in from a fresh address: ${h.status} in ${h.ms.toFixed(0)} ms (${h.floodAnsweredBefore} flood answers before it)`);
    }
    console.log(`registration search meanwhile: ${r.other.status} in ${r.other.ms.toFixed(0)} ms (${r.other.floodAnsweredBefore} flood answers before it)`);
    const worst = Math.max(...r.honest.map((h) => h.ms));
    const ok = r.honest.every((h) => h.status === 200) && worst <= goal;
    console.log(`${ok ? 'goal met' : 'GOAL MISSED'}: slowest honest sign-in ${worst.toFixed(0)} ms, goal ${goal} ms`);
    process.exitCode = ok ? 0 : 1;
  } finally {
    if (dir) {
      execFileSync(script, ['stop', dir], { stdio: 'ignore' });
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
}

if (require.main === module) {
  main().catch((err) => {
    console.error(`load-signin: ${err.message}`);
    process.exit(1);
  });
}

module.exports = { runLoad };
