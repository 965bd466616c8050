// The web build's figures for docs/performance.md, beside the native build's in the same run (not a
// test: nothing here passes or fails). Usage: node figures.js URL NATIVE_STATS_JSON [RUNS]
"use strict";
const puppeteer = require(process.env.PUPPETEER_CORE || "puppeteer-core");

const [base, nativeJson, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const PHONE = { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  const firsts = [], works = [], p50s = [], heaps = [];
  for (let i = 0; i < runs; ++i) {
    // A new context each time: a first visit, nothing cached.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(PHONE);
    let stats = null;
    page.on("console", (m) => { const s = /\{"frames".*\}/.exec(m.text()); if (s) stats = JSON.parse(s[0]); });
    await page.goto(base);
    await page.waitForFunction("hoprace.firstFrameMs || hoprace.fatal", { timeout: 60000 });
    firsts.push(await page.evaluate("hoprace.firstFrameMs"));
    await page.goto(base + "?seed=7&input=demo&frames=3600&headless=1&stats=1");
    await page.waitForFunction("hoprace.finished || hoprace.fatal", { timeout: 120000 });
    works.push(stats.mean_us);
    p50s.push(stats.p50_us);
    heaps.push(await page.evaluate("hoprace.heapBytes()"));
    await context.close();
  }
  await browser.close();
  const native = JSON.parse(nativeJson);
  const web = median(works);
  console.log(JSON.stringify({
    first_frame_ms: firsts.map(Math.round), first_frame_median_ms: Math.round(median(firsts)),
    web_mean_us: works, web_p50_us: p50s, native: native,
    mean_ratio: Math.round((100 * web) / native.mean_us) / 100,
    p50_ratio: Math.round((100 * median(p50s)) / native.p50_us) / 100, heap_peak_mb: Math.max(...heaps) / 1048576 }));
}
main().catch((e) => { console.log("figures: " + e.message); process.exit(1); });
