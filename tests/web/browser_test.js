// The web build in a phone's browser: Debian's chromium, headless, WebGL 2 on SwiftShader, driven
// through the DevTools protocol. Usage: node browser_test.js URL NATIVE_TRACE SHOTS_DIR
// (scripts/web-test serves build/web, writes the native trace and runs this).
"use strict";
const fs = require("fs");
const path = require("path");
const os = require("os");
const puppeteer = require(process.env.PUPPETEER_CORE || "puppeteer-core");

const [base, nativeTraceFile, shots] = process.argv.slice(2);
const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
             "Chrome/126.0.0.0 Mobile Safari/537.36",
};
// The jump buttons' centres as fractions of the canvas, for this phone's shape (the game lays its
// 720x1280 canvas out over the 720x1558 view of a 390x844 screen).
const BUTTONS = { 1: [0.17, 0.78], 2: [0.5, 0.78], 3: [0.85, 0.78] };

const failures = [];
const errors = [];
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}

function watch(page, name) {
  const run = { lines: [], other: [] };
  page.on("console", (m) => {
    const text = m.text();
    if (text.startsWith('{"frame"')) run.lines.push(text);
    else run.other.push(`[${m.type()}] ${text}`);
    if (m.type() === "error") errors.push(`${name}: ${text}`);
  });
  page.on("pageerror", (e) => errors.push(`${name}: ${e.message}`));
  return run;
}

const events = (run, event) => run.lines.map((l) => JSON.parse(l)).filter((e) => e.event === event);

async function until(what, fn, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function open(page, query, timeoutMs = 60000) {
  const run = watch(page, query || "game");
  await page.goto(base + query);
  await page.waitForFunction("window.hoprace && (hoprace.firstFrameMs || hoprace.fatal)", { timeout: timeoutMs });
  const fatal = await page.evaluate("hoprace.fatal");
  if (fatal) throw new Error("the page says: " + fatal);
  return run;
}

// Colours at points given as fractions of the screenshot, decoded by the browser itself.
async function colours(page, png, points) {
  return page.evaluate(async (b64, pts) => {
    const blob = await (await fetch("data:image/png;base64," + b64)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height,
             at: pts.map(([x, y]) => Array.from(g.getImageData(Math.floor(x * bitmap.width), Math.floor(y * bitmap.height), 1, 1).data)) };
  }, png.toString("base64"), points);
}

async function shot(page, name) {
  const png = await page.screenshot();
  fs.writeFileSync(path.join(shots, name + ".png"), png);
  return png;
}

async function tap(page, button) {
  const [fx, fy] = BUTTONS[button];
  await page.touchscreen.tap(Math.round(fx * PHONE.viewport.width), Math.round(fy * PHONE.viewport.height));
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "hoprace-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
  try {
    const page = await browser.newPage();
    await page.emulate(PHONE);

    // First visit: a real frame with the top bar, the lanes and the three buttons.
    let run = await open(page, "?trace=console");
    const canvas = await page.evaluate(() => [hoprace.firstFrameMs, document.querySelector("canvas").width,
                                              document.querySelector("canvas").height]);
    check(canvas[1] === 1170 && canvas[2] === 2532, `the canvas is drawn at the screen's pixels (${canvas[1]}x${canvas[2]})`);
    await until("the level's first labels", () => events(run, "label").length > 0, 30000);
    const first = await shot(page, "1-level1");
    const c = await colours(page, first, [[0.5, 0.02], [0.06, 0.79], [0.42, 0.79], [0.9, 0.79], [0.36, 0.48], [0.64, 0.48]]);
    const [sky, green, blue, orange, laneA, laneB] = c.at;
    check(sky[2] > 200 && sky[2] > sky[0] + 40, `the top bar sits on the sky (${sky})`);
    check(green[1] > 180 && green[1] > green[0] + 60 && green[1] > green[2] + 60, `button 1 is green (${green})`);
    check(blue[2] > 180 && blue[2] > blue[0] + 60, `button 2 is blue (${blue})`);
    check(orange[0] > 200 && orange[1] > 100 && orange[1] < 200 && orange[2] < 120, `button 3 is orange (${orange})`);
    for (const [name, px] of [["left", laneA], ["right", laneB]])
      check(Math.min(...px.slice(0, 3)) > 170 && Math.max(...px.slice(0, 3)) - Math.min(...px.slice(0, 3)) < 40,
            `the ${name} lane's blocks are light grey (${px})`);
    check(events(run, "label").some((e) => e.text === "LEVEL 1"), "a new player starts on LEVEL 1");

    // Taps by touch on button 3 make the player jump three blocks, until level 1 is won.
    await tap(page, 3);
    const jump = await until("the first jump", () => events(run, "jump").find((e) => e.racer === "player"), 30000);
    check(jump.from === 0 && jump.to === 3, `a tap on button 3 jumps the player from 0 to 3 (${jump.from} -> ${jump.to})`);
    const sound = await until("the sounds decoded", () => page.evaluate(() => {
      const a = Module.hopraceAudio;
      const decoded = a.buffers.filter(Boolean).length;
      return a.ctx && a.ctx.state === "running" && decoded === a.files.length && [decoded, a.ctx.state];
    }), 15000).catch(() => null);
    check(sound && sound[0] > 0, `the first touch unlocks the sound (${sound})`);
    for (let i = 0; i < 12 && !events(run, "finish").some((e) => e.racer === "player"); ++i) {
      const landed = events(run, "land").length;
      await until("a landing", () => events(run, "land").length > landed || events(run, "finish").length, 30000);
      await tap(page, 3);
    }
    await until("the player's finish", () => events(run, "finish").some((e) => e.racer === "player"), 30000);
    check(true, "scripted taps win level 1");
    await until("the saved level", () => events(run, "store_write").some((e) => e.key === "level" && e.value === 1), 10000);
    await page.waitForFunction("hoprace.syncs > 0 && !hoprace.syncing", { timeout: 20000 });
    await shot(page, "2-level1-won");

    // The progress comes back from IndexedDB.
    run = await open(page, "?trace=console");
    await until("LEVEL 2", () => events(run, "label").some((e) => e.text === "LEVEL 2" || e.text === "LEVEL 1"), 30000);
    check(events(run, "label").some((e) => e.text === "LEVEL 2"), "a reload shows LEVEL 2");
    await shot(page, "3-reload-level2");

    // A second tab does not save: it warns once on the page.
    const second = await browser.newPage();
    await second.emulate(PHONE);
    await open(second, "");
    const notice = await second.evaluate(() => [hoprace.lockedElsewhere, !document.getElementById("notice").hidden]);
    check(notice[0] && notice[1], "a second tab is told that it does not save");
    check(!(await page.evaluate("hoprace.lockedElsewhere")), "the first tab keeps saving");
    // The first tab is hidden behind the second now: its loop is paused, not just starved of frames.
    const hidden = await page.evaluate(() => [document.hidden, Browser.mainLoop.scheduler === null]);
    check(hidden[0] && hidden[1], `a hidden tab pauses the game (hidden ${hidden[0]}, paused ${hidden[1]})`);
    await second.close();
    // Where the page gets no Web Locks (a LAN address), the tabs settle it between themselves.
    const plain = await browser.createBrowserContext();
    const noLocks = async () => {
      const p = await plain.newPage();
      await p.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
      await p.goto(base + "?headless=1");
      await p.waitForFunction("hoprace.started", { timeout: 30000 });
      return p;
    };
    const holderTab = await noLocks(), otherTab = await noLocks();
    const settled = [await holderTab.evaluate("hoprace.lockedElsewhere"), await otherTab.evaluate("hoprace.lockedElsewhere")];
    check(!settled[0] && settled[1], `without Web Locks the second tab still does not save (${settled})`);
    await plain.close();
    await page.bringToFront();
    const before = await page.evaluate(() => Browser.mainLoop.currentFrameNumber);
    await until("frames after the tab shows again",
                () => page.evaluate((n) => Browser.mainLoop.currentFrameNumber > n + 2, before), 20000);
    check(true, "shown again, the game runs on");

    // Offline: the service worker has the game.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    const offlineErrors = errors.length;
    run = await open(page, "");
    check(true, "with the network cut, a reload starts the game from the service worker");
    await shot(page, "4-offline");
    errors.splice(offlineErrors);  // the worker's own update check fails without a network, by design
    await page.setOfflineMode(false);

    // The query-parameter run simulates as the native build does, byte for byte.
    run = await open(page, "?seed=7&input=demo&frames=600&trace=console&headless=1&stats=1");
    await page.waitForFunction("hoprace.finished || hoprace.fatal", { timeout: 120000 });
    const web = run.lines.join("\n") + "\n";
    const native = fs.readFileSync(nativeTraceFile, "utf8");
    fs.writeFileSync(path.join(shots, "web.trace"), web);
    if (web === native) {
      check(true, `the query-parameter run's trace equals the native trace (${run.lines.length} lines)`);
    } else {
      const a = native.split("\n"), b = web.split("\n");
      const i = a.findIndex((line, k) => line !== b[k]);
      check(false, `the traces differ first at line ${i + 1}:\n  native: ${a[i]}\n  web:    ${b[i]}`);
    }
    // SHARE RUN after a scripted win: the link carries the race; opened, it replays it and offers
    // PLAY THIS LEVEL; a damaged or too long link says so and the player's own game starts.
    const origin = new URL(base).origin;
    await browser.defaultBrowserContext().overridePermissions(origin, ["clipboard-read", "clipboard-sanitized-write"]);
    run = await open(page, "?seed=7&input=share&trace=console");
    const link = await until("the shared link", () => page.evaluate("hoprace.shareLink"), 60000);
    const recorded = run.lines.slice();
    check(/^http:\/\/127\.0\.0\.1:[0-9]+\/#race=[A-Za-z0-9_-]+$/.test(link),
          `SHARE RUN makes a link with the race in its fragment (${link.length} characters: ${link.slice(0, 60)}...)`);
    const shown = await page.evaluate(() => [!document.getElementById("share").hidden,
                                             document.getElementById("share-link").value]);
    check(shown[0] && shown[1] === link, "the link is shown on the page");
    const copied = await until("the copy", () => page.evaluate("hoprace.shareCopied"), 5000).catch(() => false);
    const pasted = copied ? await page.evaluate(() => navigator.clipboard.readText()) : "";
    check(copied && pasted === link, "the link is on the clipboard");
    await shot(page, "7-share-run");

    const fragment = link.slice(link.indexOf("#"));
    const openLink = async (hash) => {
      await page.goto("about:blank");
      return open(page, "?trace=console" + hash);
    };
    run = await openLink(fragment);
    await page.waitForFunction("hoprace.finished || hoprace.fatal", { timeout: 120000 });
    const offer = await page.evaluate(() => [!document.getElementById("play-level").hidden,
                                             document.getElementById("play-level").textContent, hoprace.playLevel]);
    check(offer[0] && offer[1] === "PLAY THIS LEVEL", `the shared race plays with ${offer[1]} (level ${offer[2]})`);
    // The replay's race, from its level's load to the cleared panel, as the recorded run traced it.
    const fromLoad = (lines) => lines.slice(lines.findIndex((l) => /"event":"scene_loaded","scene":"Main"/.test(l)));
    const replayed = fromLoad(run.lines);
    const last = replayed.length ? JSON.parse(replayed[replayed.length - 1]).frame : -1;
    const original = fromLoad(recorded).filter((l) => JSON.parse(l).frame <= last);
    check(replayed.length > 20 && replayed.join("\n") === original.join("\n") &&
          replayed.some((l) => /"event":"finish","racer":"player"/.test(l)),
          `the link replays the race as it was recorded (${replayed.length} lines, to frame ${last})`);
    await shot(page, "8-shared-replay");
    run = watch(page, "play this level");
    await page.tap("#play-level");
    await page.waitForFunction("window.hoprace && hoprace.firstFrameMs && location.hash === ''", { timeout: 60000 });
    await until("the level's label", () => events(run, "label").some((e) => /^LEVEL /.test(e.text)), 30000);
    const level = events(run, "label").find((e) => /^LEVEL /.test(e.text));
    check(level && level.text === "LEVEL 1", `PLAY THIS LEVEL starts the shared level in the player's game (${level && level.text})`);

    for (const [what, hash, says] of [
      ["a damaged", fragment.slice(0, 40) + (fragment[40] === "Q" ? "R" : "Q") + fragment.slice(41), "damaged"],
      ["a too long", "#race=" + "A".repeat(70000), "too long (70000 characters"]]) {
      run = await openLink(hash);
      const notices = await until("the message", () => page.evaluate("hoprace.notices"), 20000).catch(() => null);
      const said = notices && notices[0];
      check(said && said.includes("This shared race cannot be played (the shared link: " + says) &&
            !(await page.evaluate(() => document.getElementById("notice").hidden)),
            `${what} link says so on the page (${said})`);
      await until("the game", () => events(run, "label").some((e) => /^LEVEL /.test(e.text)), 30000);
      const own = events(run, "label").find((e) => /^LEVEL /.test(e.text));
      check(own && own.text === "LEVEL 2" && (await page.evaluate("hoprace.playLevel")) === null,
            `and the player's own game starts (${own && own.text})`);
      if (what === "a damaged") await shot(page, "9-damaged-link");
    }

    const consoleErrorsBefore = errors.length;
    // What a player sees instead of a blank canvas: no WebGL 2, or a file that does not arrive.
    // A context of their own: the service worker of the main one would serve the files.
    const fresh = await browser.createBrowserContext();
    const bare = await fresh.newPage();
    await bare.emulate(PHONE);
    await bare.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    });
    await bare.goto(base);
    const noGl = await bare.evaluate(() => [!document.getElementById("message").hidden,
                                            document.getElementById("message").textContent]);
    await shot(bare, "5-no-webgl2");
    check(noGl[0] && /WebGL 2/.test(noGl[1]), `without WebGL 2 the page says so (${noGl[1].slice(0, 60)}...)`);
    const broken = await fresh.newPage();
    await broken.emulate(PHONE);
    await broken.setRequestInterception(true);
    broken.on("request", (r) => (r.url().endsWith("/game.data") ? r.respond({ status: 404, body: "" }) : r.continue()));
    await broken.goto(base);
    await broken.waitForFunction("hoprace.fatal", { timeout: 30000 });
    const lost = await broken.evaluate(() => document.getElementById("message").textContent);
    await shot(broken, "6-file-failed");
    check(/failed to load/.test(lost) && /game\.data/.test(lost), `a file that fails to load is named on the page (${lost.slice(0, 90)})`);
    await fresh.close();
    // Those two pages report their faults on the console, as they should.
    errors.length = consoleErrorsBefore;

    const stats = run.other.map((l) => /\{"frames".*\}/.exec(l)).find(Boolean);
    if (stats) console.log("web frame work (headless, 600 frames): " + stats[0]);
    console.log("first drawn frame after navigation: " + Math.round(canvas[0]) + " ms; wasm heap: " +
                (await page.evaluate("hoprace.heapBytes()")) / 1048576 + " MB");
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(errors.length === 0, "no error on the console" + (errors.length ? ":\n  " + errors.join("\n  ") : ""));
  if (failures.length) {
    console.log(`browser test: ${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log("browser test: passed");
}

main().catch((e) => {
  console.log("FAIL " + e.message);
  process.exit(1);
});
