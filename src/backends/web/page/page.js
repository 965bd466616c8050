// The page around the game: the canvas, the loading bar, the saves in IndexedDB, one saving tab at a
// time, sound after the first touch, the offline cache, and the test runs picked by the query string.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const state = (window.hoprace = { started: false, firstFrameMs: null, finished: false, syncs: 0,
                                    syncing: false, lockedElsewhere: false, errors: [] });

  function showMessage(title, text) {
    const box = $("message");
    box.textContent = "";
    const b = document.createElement("b");
    b.textContent = title;
    const p = document.createElement("div");
    p.textContent = text;
    box.append(b, p);
    box.hidden = false;
    $("loading").hidden = true;
    $("canvas").hidden = true;
  }

  // A download that failed reads as such, with the file's name; anything else as the game stopping.
  function stopped(what) {
    const text = String(what && what.message ? what.message : what);
    if (/game\.(data|wasm|js)|NetworkError|fetch/i.test(text))
      return "A file of the game failed to load (" + text + "). Check the connection and reload the page.";
    return "The game stopped: " + text;
  }

  function fatal(text) {
    if (state.fatal) return;
    state.fatal = text;
    console.error("hoprace: " + text);
    showMessage("Hop Race cannot run", text);
  }

  // Without WebGL 2 the game cannot draw: say so instead of showing a blank canvas.
  if (!document.createElement("canvas").getContext("webgl2")) {
    fatal("This browser has no WebGL 2. Try an up-to-date Chrome, Firefox or Safari, or turn hardware " +
          "acceleration on.");
    return;
  }

  // A test run: ?seed=7&input=demo&frames=600&trace=console (&stats=1, &headless=1 to simulate without
  // drawing, as the desktop's --headless does). Only these, in these shapes:
  // the query never names a file or an option of its own.
  const query = new URLSearchParams(location.search);
  // A scripted run keeps its saves in memory only: it starts from a new player and leaves the
  // player's own progress alone.
  const scripted = /^[a-z0-9_]{1,32}$/.test(query.get("input") || "");
  const args = ["--assets", "/assets", "--save-dir", scripted ? "/tmp/scripted-run" : "/save"];
  const whole = /^[0-9]{1,19}$/;
  if (whole.test(query.get("seed") || "")) args.push("--seed", query.get("seed"));
  if (whole.test(query.get("frames") || "")) args.push("--frames", query.get("frames"));
  if (scripted)
    args.push("--input", "/assets/demo/" + query.get("input") + ".input");
  if (query.get("trace") === "console") args.push("--trace", "-");
  if (query.get("stats") === "1") args.push("--stats");
  if (query.get("headless") === "1") args.push("--headless");

  // A shared race: "#race=" and its text, handed over whole (the game checks it, and says why it
  // cannot play one); "#play=ASSET.COUNTER", from PLAY THIS LEVEL, plays that level once in the
  // player's own game and leaves the address, so that a reload starts the game as usual.
  const fragment = location.hash;
  if (fragment.startsWith("#race=") && !scripted) {
    args.push("--open-link", fragment);
  } else if (/^#play=[0-9]{1,10}\.[0-9]{1,10}$/.test(fragment) && !scripted) {
    args.push("--play-level", fragment.slice(6));
    history.replaceState(null, "", location.pathname + location.search);
  }

  // Saves: settings.json and the analytics queue in /save, an IndexedDB copy read before the game starts
  // and written after every frame that saved, when the tab hides and when the page goes.
  let again = false;
  function persist() {
    if (typeof FS === "undefined" || !state.started) return;
    if (state.syncing) {
      again = true;
      return;
    }
    state.syncing = true;
    FS.syncfs(false, (err) => {
      state.syncing = false;
      if (err) console.warn("hoprace: cannot write the saves to IndexedDB: " + err);
      else state.syncs++;
      if (again) {
        again = false;
        persist();
      }
    });
  }

  function mountSaves() {
    FS.mkdir("/save");
    FS.mount(IDBFS, {}, "/save");
    addRunDependency("hoprace-saves");
    FS.syncfs(true, (err) => {
      if (err) console.warn("hoprace: cannot read the saves from IndexedDB: " + err);
      removeRunDependency("hoprace-saves");
    });
  }

  // One saving tab: the Web Lock is held for the life of the page. A second tab warns once and keeps its
  // progress in memory, as a second game does on the desktop.
  function lockedOut() {
    if (state.lockedElsewhere) return;
    state.lockedElsewhere = Module.hopraceSavesLockedElsewhere = true;
    showNotice("Hop Race is open in another tab: progress made in this tab is not saved.", 8);
  }

  function takeSaveLock() {
    if (!navigator.locks) return takeSaveLockByChannel();
    addRunDependency("hoprace-lock");
    navigator.locks.request("hoprace-saves", { ifAvailable: true }, (lock) => {
      if (!lock) lockedOut();
      removeRunDependency("hoprace-lock");
      return lock ? new Promise(() => {}) : null;
    });
  }

  // Where Web Locks are missing (a page served from a LAN address is not a secure origin), the tabs ask
  // each other: the holder answers, and of two tabs starting together the one with the lower ticket
  // keeps the saves.
  function takeSaveLockByChannel() {
    if (!window.BroadcastChannel) return;
    const channel = new BroadcastChannel("hoprace-saves");
    const ticket = Math.random();
    let holder = false, waiting = true;
    channel.onmessage = (e) => {
      const m = e.data || {};
      if (m.ask !== undefined && holder) channel.postMessage({ held: true });
      else if (m.ask !== undefined && waiting && m.ask < ticket) lockedOut();
      else if (m.held && waiting) lockedOut();
    };
    addRunDependency("hoprace-lock");
    channel.postMessage({ ask: ticket });
    setTimeout(() => {
      waiting = false;
      holder = !state.lockedElsewhere;
      removeRunDependency("hoprace-lock");
    }, 300);
  }

  // Sound: browsers keep audio locked until a gesture, so the clips are decoded at the first touch.
  const audio = {
    channels: 16, playing: 0, files: [], buffers: [], ctx: null, loops: [], active: new Set(), muted: false,
    add(index, path) { this.files[index] = path; },
    loop(index, volume) {
      this.loops.push({ index, volume });
      this.startLoops();
    },
    unlock() {
      if (this.ctx) {
        if (this.ctx.state === "suspended" && !document.hidden) this.ctx.resume();
        return;
      }
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.ctx = new Context();
      this.files.forEach((path, i) => {
        const bytes = FS.readFile(path);
        this.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
          .then((buffer) => {
            this.buffers[i] = buffer;
            this.startLoops();
          }, (err) => console.warn("hoprace: sound " + path + ": " + err));
      });
    },
    startLoops() {
      for (const l of this.loops) {
        if (!this.ctx || l.source || !this.buffers[l.index]) continue;
        l.source = this.ctx.createBufferSource();
        l.source.buffer = this.buffers[l.index];
        l.source.loop = true;
        l.gain = this.ctx.createGain();
        l.gain.gain.value = this.muted ? 0 : l.volume;
        l.source.connect(l.gain).connect(this.ctx.destination);
        l.source.start();
      }
    },
    mute(on) {
      this.muted = on;
      for (const l of this.loops) if (l.gain) l.gain.gain.value = on ? 0 : l.volume;
      if (on) for (const source of this.active) source.stop();
    },
    play(index, volume) {
      const ctx = this.ctx, buffer = this.buffers[index];
      if (!ctx || !buffer || this.muted || ctx.state !== "running" || this.playing >= this.channels) return;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      const gain = ctx.createGain();
      gain.gain.value = volume;
      source.connect(gain).connect(ctx.destination);
      this.playing++;
      this.active.add(source);
      source.onended = () => {
        this.playing--;
        this.active.delete(source);
      };
      source.start();
    },
  };
  for (const type of ["touchend", "pointerup", "keydown"])
    window.addEventListener(type, () => audio.unlock(), { capture: true, passive: true });

  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      persist();
      if (audio.ctx) audio.ctx.suspend();
    } else if (audio.ctx) {
      audio.ctx.resume();
    }
  });
  window.addEventListener("pagehide", persist);

  // No page scrolling, zooming or long-press menu under the game's fingers.
  for (const type of ["touchstart", "touchmove", "gesturestart", "dblclick"])
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });

  function showNotice(text, seconds) {
    const notice = $("notice");
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(showNotice.timer);
    showNotice.timer = setTimeout(() => (notice.hidden = true), seconds * 1000);
  }

  // A press on the page's own buttons: pointerup, as the page stops touches from becoming clicks.
  function onPress(element, action) {
    const run = (e) => {
      e.preventDefault();
      e.stopPropagation();
      action();
    };
    element.addEventListener("pointerup", run);
    element.addEventListener("keydown", (e) => { if (e.key === "Enter" || e.key === " ") run(e); });
  }

  // SHARE RUN: the link is copied where the browser allows it and shown either way.
  state.shareLink = null;
  state.shareCopied = false;
  function shareLink(text) {
    const link = location.origin + location.pathname + "#race=" + text;
    state.shareLink = link;
    state.shareCopied = false;
    $("share-link").value = link;
    $("share-said").textContent = "Copy the link to share this race.";
    $("share").hidden = false;
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(link).then(() => {
        state.shareCopied = true;
        $("share-said").textContent = "Link copied: paste it to share this race.";
      }, () => {});
  }
  onPress($("share-close"), () => ($("share").hidden = true));
  $("share-link").addEventListener("pointerup", (e) => e.target.select());

  state.playLevel = null;
  function offerPlayLevel(asset, counter) {
    state.playLevel = asset + "." + counter;
    $("play-level").hidden = false;
  }
  onPress($("play-level"), () => {
    location.replace(location.pathname + location.search + "#play=" + state.playLevel);
    location.reload();
  });

  const bar = $("bar-fill"), barText = $("loading-text");
  window.Module = {
    canvas: $("canvas"),
    arguments: args,
    preRun: [mountSaves, takeSaveLock],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (text) => {
      const m = /\(([0-9.]+)\/([0-9.]+)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        bar.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])).toFixed(1) + "%";
        barText.textContent = "Loading… " + Math.round(Number(m[2]) / 1e5) / 10 + " MB";
      }
    },
    onAbort: (what) => fatal(stopped(what)),
    hopraceStarted: () => {
      state.started = true;
      $("loading").hidden = true;
    },
    hopraceFirstFrame: () => (state.firstFrameMs = performance.now()),
    hopraceFinished: () => {
      state.finished = true;
      persist();
    },
    hopracePersist: persist,
    hopraceFatal: (text) => fatal(text),
    hopraceNotice: (text) => {
      state.notices = (state.notices || []).concat(text);
      showNotice(text, 10);
    },
    hopraceShareLink: shareLink,
    hopraceOfferPlayLevel: offerPlayLevel,
    hopraceAudio: audio,
    hopraceSavesLockedElsewhere: false,
  };
  window.addEventListener("error", (e) => {
    if (e.target && e.target.tagName === "SCRIPT") fatal("A file of the game failed to load (" + e.target.src + ").");
    else fatal(stopped(e.error || e.message));
  }, true);
  window.addEventListener("unhandledrejection", (e) => fatal(stopped(e.reason)));

  state.heapBytes = () => (typeof HEAP8 !== "undefined" ? HEAP8.length : 0);

  const script = document.createElement("script");
  script.src = "game.js";
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("sw.js").catch((err) => console.warn("hoprace: no offline copy: " + err));
})();
