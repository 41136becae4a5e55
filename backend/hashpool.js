// bcrypt on worker threads. At most `threads` hashes run at once; the rest
// wait in one queue per client, served in turn, so a client that sends many
// sign-ins at once waits behind its own calls, not the others in front of
// everyone else's.
const path = require('path');
const { Worker } = require('worker_threads');

class Busy extends Error {}

class HashPool {
  // options: { threads, maxQueuedPerClient, maxQueued }
  constructor(options) {
    this.maxQueuedPerClient = options.maxQueuedPerClient;
    this.maxQueued = options.maxQueued;
    this.queues = new Map(); // client -> jobs, in arrival order; Map keeps the turn order
    this.queued = 0;
    this.idle = [];
    this.pending = new Map(); // job id -> job
    this.serial = 0;
    for (let i = 0; i < options.threads; i++) this.spawn();
  }

  spawn() {
    const worker = new Worker(path.join(__dirname, 'hashworker.js'));
    worker.unref();
    worker.on('message', ({ id, result, error }) => {
      const job = this.pending.get(id);
      this.pending.delete(id);
      worker.job = null;
      if (job) {
        if (error !== undefined) job.reject(new Error(error));
        else job.resolve(result);
      }
      this.idle.push(worker);
      this.next();
    });
    worker.on('error', () => {
      // A lost worker fails its job and is replaced.
      if (worker.job) {
        this.pending.delete(worker.job.id);
        worker.job.reject(new Error('hash worker failed'));
      }
      this.idle = this.idle.filter((w) => w !== worker);
      this.spawn();
    });
    this.idle.push(worker);
    this.next();
  }

  run(client, message) {
    const key = String(client || '');
    const own = this.queues.get(key);
    if (this.queued >= this.maxQueued || (own && own.length >= this.maxQueuedPerClient)) {
      return Promise.reject(new Busy('too many hashes waiting'));
    }
    return new Promise((resolve, reject) => {
      const job = { id: ++this.serial, message, resolve, reject };
      if (own) own.push(job);
      else this.queues.set(key, [job]);
      this.queued++;
      this.next();
    });
  }

  next() {
    while (this.idle.length && this.queued) {
      // The client first in turn gives one job and goes to the back.
      const [key, jobs] = this.queues.entries().next().value;
      const job = jobs.shift();
      this.queues.delete(key);
      if (jobs.length) this.queues.set(key, jobs);
      this.queued--;
      const worker = this.idle.pop();
      worker.job = job;
      this.pending.set(job.id, job);
      worker.postMessage({ id: job.id, ...job.message });
    }
  }

  hash(client, input, rounds) {
    return this.run(client, { op: 'hash', input, rounds });
  }

  compare(client, input, hash) {
    return this.run(client, { op: 'compare', input, hash });
  }
}

module.exports = { HashPool, Busy };
