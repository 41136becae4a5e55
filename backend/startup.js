// Instances started together on one database race on the schema statements
// of their start (functions made anew, indexes): the loser's error passes, so
// its start is tried again after a short, uneven pause. Any other error ends
// the start at once.
const transientCodes = new Set(['XX000', '23505', '40P01', '42P07', '42710']);

async function startParse(parseServer, afterStart, { attempts = 5, pauseMs = 100 } = {}) {
  for (let attempt = 1; ; attempt++) {
    try {
      await parseServer.start();
      await afterStart(parseServer);
      return attempt;
    } catch (err) {
      if (attempt >= attempts || !transientCodes.has(err && err.code)) throw err;
      console.log(`backend: start raced another instance (${err.code}); trying again`);
      await new Promise((resolve) => setTimeout(resolve, pauseMs * attempt + Math.random() * 2 * pauseMs));
    }
  }
}

module.exports = { startParse };
