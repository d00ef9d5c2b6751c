// Plays the web build (build-web/) in Debian's headless Chromium as a phone would: serves the
// folder on 127.0.0.1 and reads the game's trace from the browser console. The game: it starts
// in the loading scene, the bot plays the tutorial through to the next level, the mixer sounds
// after the first key press, and a reload goes on at the saved level. The level sandbox of the
// query: real touches throw and score, the best score survives a reload and a closed tab, and
// a second tab waits for the first to close. Every frame of the game must run in one of the
// browser's animation frames.
// Prints the page's download size, the time to the first frame, and the game's frame times with its
// longest frame and its longest time between two frames.
//
// node tests/web/play.mjs BUILD_DIR [SCREENSHOT.png]

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const screenshotPath = path.resolve(process.argv[3] || path.join(buildDir, 'screenshot.png'));
const pageFiles = ['index.html', 'index.js', 'index.wasm', 'index.data'];
// Two device pixels a CSS pixel: software WebGL draws three at about half the frame rate, which
// only makes the check longer.
const phone = { width: 390, height: 844, deviceScaleFactor: 2 };
const language = 'de-DE';
// Generous: software WebGL on a loaded two-core machine.
const waitMs = 30000;

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
    if (ok) {
        passed++;
        console.log(`ok - ${what}${detail ? ` (${detail})` : ''}`);
    } else {
        failed++;
        console.log(`not ok - ${what}${detail ? ` (${detail})` : ''}`);
    }
    return ok;
}

function serve(folder) {
    const types = {
        '.html': 'text/html; charset=utf-8',
        '.js': 'text/javascript',
        '.wasm': 'application/wasm',
        '.data': 'application/octet-stream',
    };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1) || 'index.html';
        if (!pageFiles.includes(name)) {
            response.writeHead(404).end();
            return;
        }
        fs.readFile(path.join(folder, name), (error, body) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { 'Content-Type': types[path.extname(name)], 'Cache-Control': 'no-store' });
            response.end(body);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The game's trace, one JSON record per console line, with waits on records to come.
class TraceReader {
    constructor(page) {
        this.records = [];
        this.problems = [];
        this.waiters = [];
        page.on('console', (message) => this.take(message));
        page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
    }
    take(message) {
        const text = message.text();
        if (message.type() === 'error') this.problems.push(text);
        if (!text.startsWith('{')) return;
        let record;
        try {
            record = JSON.parse(text);
        } catch {
            return;
        }
        if (record.type === 'log' && record.level === 'error') this.problems.push(record.message);
        this.records.push(record);
        this.waiters = this.waiters.filter((waiter) => !waiter(record));
    }
    // The first record from `from` on that `match` accepts, waiting `timeoutMs` at most.
    next(match, what, from = 0, timeoutMs = waitMs) {
        const found = this.records.slice(from).find(match);
        if (found) return Promise.resolve(found);
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`no ${what} in the trace within ${timeoutMs} ms`)), timeoutMs);
            this.waiters.push((record) => {
                if (!match(record)) return false;
                clearTimeout(timer);
                resolve(record);
                return true;
            });
        });
    }
    ofType(type) {
        return this.records.filter((record) => record.type === type);
    }
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into its pixels.
function decodePng(file) {
    const data = fs.readFileSync(file);
    let offset = 8;
    let width = 0;
    let height = 0;
    let channels = 0;
    const compressed = [];
    while (offset < data.length) {
        const length = data.readUInt32BE(offset);
        const type = data.toString('latin1', offset + 4, offset + 8);
        const body = data.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) {
                throw new Error('the screenshot is not an 8-bit RGB(A) PNG');
            }
            channels = body[9] === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            compressed.push(body);
        }
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = left;
            else if (filter === 2) predicted = up;
            else if (filter === 3) predicted = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left);
                const pb = Math.abs(p - up);
                const pc = Math.abs(p - upLeft);
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            pixels[y * stride + x] = (line[x] + predicted) & 0xff;
        }
    }
    return { width, height, channels, pixels };
}

// How many colours the picture has, and the share of its most common one.
function colourSpread({ width, height, channels, pixels }) {
    const counts = new Map();
    for (let i = 0; i < width * height; i++) {
        const at = i * channels;
        const colour = (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
        counts.set(colour, (counts.get(colour) || 0) + 1);
    }
    return { colours: counts.size, commonest: Math.max(...counts.values()) / (width * height) };
}

function percentile(values, share) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// The start and the target positions of a level file: a judgement's target n is entry n + 1.
function targetPositions(levelName) {
    const level = JSON.parse(fs.readFileSync(new URL(`../../assets/levels/${levelName}.json`, import.meta.url)));
    return [level.startPoint, ...level.steps.map((step) => step.target.position)];
}

// Holds a finger on the page for `seconds`, as a player does.
async function holdTouch(cdp, seconds) {
    const point = { x: phone.width / 2, y: phone.height * 0.6 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function holdMouse(page, seconds) {
    await page.mouse.move(phone.width / 2, phone.height * 0.6);
    await page.mouse.down();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    await page.mouse.up();
}

// The last records, to show where a failed wait stood.
let lastTrace = null;
function dumpTrace() {
    if (!lastTrace) return;
    for (const record of lastTrace.records.slice(-12)) console.log(`# trace: ${JSON.stringify(record)}`);
    for (const problem of lastTrace.problems) console.log(`# console: ${problem}`);
}

async function openGame(context, url) {
    const page = await context.newPage();
    const trace = new TraceReader(page);
    lastTrace = trace;
    await page.goto(url);
    const start = await trace.next((r) => r.type === 'run_start', 'run_start');
    await page.waitForFunction(() => window.reachlingFirstFrameAt !== undefined, null, { timeout: waitMs });
    return { page, trace, start };
}

// The text of the page's problem screen, once it shows.
async function problemShown(page) {
    await page.waitForFunction(() => document.getElementById('problem').textContent !== '', null, { timeout: waitMs });
    return page.locator('#problem').innerText();
}

function phoneContext(browser) {
    return browser.newContext({
        viewport: { width: phone.width, height: phone.height },
        deviceScaleFactor: phone.deviceScaleFactor,
        isMobile: true,
        hasTouch: true,
        locale: language,
    });
}

// Measures what SDL hands the browser's audio output: blocks rendered and their peak.
function meterSound() {
    const node = window.Module.SDL2.audio.scriptProcessorNode;
    const render = node.onaudioprocess;
    window.reachlingSound = { blocks: 0, peak: 0 };
    node.onaudioprocess = (event) => {
        render(event);
        window.reachlingSound.blocks++;
        for (let channel = 0; channel < event.outputBuffer.numberOfChannels; channel++) {
            for (const sample of event.outputBuffer.getChannelData(channel)) {
                window.reachlingSound.peak = Math.max(window.reachlingSound.peak, Math.abs(sample));
            }
        }
    };
}

// Counts what the page sends to WebGL textures: every texSubImage2D, and for each texture the
// times it was sent whole after its first whole upload.
function countTextureUploads() {
    const uploads = { calls: 0, bytes: 0, updateBytes: 0, wholeAgain: {} };
    window.reachlingUploads = uploads;
    for (const name of ['WebGLRenderingContext', 'WebGL2RenderingContext']) {
        const proto = window[name] && window[name].prototype;
        if (!proto) continue;
        const { activeTexture, bindTexture, texImage2D, texSubImage2D } = proto;
        proto.activeTexture = function (unit) {
            this.reachlingUnit = unit;
            return activeTexture.call(this, unit);
        };
        proto.bindTexture = function (target, texture) {
            this.reachlingBound = this.reachlingBound || {};
            this.reachlingBound[this.reachlingUnit || 0] = texture;
            return bindTexture.call(this, target, texture);
        };
        const bound = (context) => context.reachlingBound && context.reachlingBound[context.reachlingUnit || 0];
        proto.texImage2D = function (...args) {
            const texture = bound(this);
            if (texture && args.length >= 9) texture.reachlingSize = { width: args[3], height: args[4], sentWhole: 0 };
            return texImage2D.apply(this, args);
        };
        proto.texSubImage2D = function (...args) {
            const texture = bound(this);
            if (args.length >= 9) {
                const [, , x, y, width, height] = args;
                uploads.calls++;
                uploads.bytes += width * height * 4;
                const size = texture && texture.reachlingSize;
                const whole = size && x === 0 && y === 0 && width === size.width && height === size.height;
                if (!whole || size.sentWhole > 0) uploads.updateBytes += width * height * 4;
                if (whole && size.sentWhole++ > 0) {
                    const key = `${width}x${height}`;
                    uploads.wholeAgain[key] = (uploads.wholeAgain[key] || 0) + 1;
                }
            }
            return texSubImage2D.apply(this, args);
        };
    }
}

// Times every frame the game runs (the time spent in its code) and notes whether it ran in one
// of the browser's animation frames, the only place a frame the display shows is drawn.
function watchFrames() {
    window.reachlingFrames = [];
    let inAnimationFrame = false;
    const requestAnimationFrame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => requestAnimationFrame((time) => {
        inAnimationFrame = true;
        try {
            callback(time);
        } finally {
            inAnimationFrame = false;
        }
    });
    const hook = () => {
        const module = window.Module;
        if (!module || !module.onGameFrame) {
            setTimeout(hook, 0);
            return;
        }
        const report = module.onGameFrame;
        module.onGameFrame = (milliseconds) => {
            window.reachlingFrames.push({ milliseconds, end: performance.now(), inAnimationFrame });
            report(milliseconds);
        };
    };
    hook();
}

// The longest frame, the longest wait between two frames (what a player sees as a freeze), and
// the trace records of the longest frame's number, to say where it was.
function frameSummary(frames, records) {
    const times = frames.map((frame) => frame.milliseconds);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    let longest = 0;
    times.forEach((time, index) => { if (time > times[longest]) longest = index; });
    let longestGap = 0;
    for (let i = 1; i < frames.length; i++) longestGap = Math.max(longestGap, frames[i].end - frames[i - 1].end);
    const during = records.filter((r) => r.frame === longest + 1 && r.type !== 'log')
        .map((r) => (r.name ? `${r.type} ${r.name}` : r.type));
    return `${frames.length} frames: mean ${mean.toFixed(2)} ms, median ${percentile(times, 0.5).toFixed(2)} ms, ` +
           `p95 ${percentile(times, 0.95).toFixed(2)} ms; longest frame ${times[longest].toFixed(1)} ms ` +
           `(frame ${longest + 1}: ${[...new Set(during)].slice(0, 4).join(', ') || 'no records'}); ` +
           `longest time between frames ${longestGap.toFixed(1)} ms`;
}

// The side of a glyph atlas page (engine::GlyphAtlas's default).
const atlasPageSide = 512;

// The game itself, as a fresh browser gets it: the loading scene, the game scene on the
// tutorial, the bot through it to the next level, sound after the first key press, and the
// level kept across a reload.
async function checkGame(browser, url) {
    const context = await phoneContext(browser);
    await context.addInitScript(countTextureUploads);
    await context.addInitScript(watchFrames);
    const { page, trace, start } = await openGame(context, `${url}?bot=perfect&trace`);
    const firstFrameMs = await page.evaluate(() => window.reachlingFirstFrameAt);
    const screenWidth = phone.width * phone.deviceScaleFactor;
    check(start.screen.width === screenWidth, 'the game lays out for the phone\'s pixel width',
          `screen ${start.screen.width}x${start.screen.height}`);
    check(start.language === language, 'the browser\'s language reaches the game', start.language);
    check(start.scene === 'Loading', 'the page starts the game in the loading scene', `scene ${start.scene}`);
    const scenes = [];
    for (const name of ['Loading', 'Game']) {
        scenes.push(await trace.next((r) => r.type === 'scene_loaded' && r.name === name, `scene_loaded ${name}`));
    }
    check(scenes[1].frame > scenes[0].frame, 'the loading scene hands over to the game scene',
          `Game at frame ${scenes[1].frame}`);
    const firstChoice = await trace.next((r) => r.type === 'level_choice', 'level_choice');
    check(firstChoice.pool === 'tutorial', 'a fresh browser starts on the tutorial level', firstChoice.template);

    // Browsers hold sound back until a gesture; a key the game has no use for is one.
    const before = await page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext &&
                                             window.Module.SDL2.audioContext.state);
    check(trace.records.some((r) => r.type === 'log' && /^Audio: playing through emscripten/.test(r.message)),
          'the page opens the browser\'s audio device', `context ${before} before any gesture`);
    await page.evaluate(meterSound);
    await page.keyboard.press('Shift');
    const soundFrom = trace.records.length;
    await trace.next((r) => r.type === 'sound', 'a sound played after the key press', soundFrom);
    let sound = { blocks: 0, peak: 0 };
    try {
        await page.waitForFunction(() => window.reachlingSound.peak > 0.02, null, { timeout: waitMs });
    } finally {
        sound = await page.evaluate(() => ({ ...window.reachlingSound, state: window.Module.SDL2.audioContext.state }));
    }
    check(sound.state === 'running' && sound.blocks > 0 && sound.peak > 0.02,
          'after the first key press the mixer plays into the page',
          `context ${sound.state}, ${sound.blocks} blocks, peak ${sound.peak.toFixed(3)}`);

    const audioState = () => window.Module.SDL2.audioContext.state;
    await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'suspended', null, { timeout: waitMs })
        .catch(() => {});
    const hidden = await page.evaluate(audioState);
    await page.evaluate(() => {
        delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, { timeout: waitMs })
        .catch(() => {});
    const shown = await page.evaluate(audioState);
    check(hidden === 'suspended' && shown === 'running', 'a hidden page is silent and sounds again when shown',
          `hidden ${hidden}, shown ${shown}`);

    const completed = await trace.next((r) => r.type === 'level_completed', 'level_completed');
    // The reward and the store come between the two levels, which software WebGL on a loaded
    // 2-core machine plays at a fraction of real time.
    const next = await trace.next((r) => r.type === 'level_started', 'the next level_started',
                                  trace.records.indexOf(completed) + 1, 4 * waitMs);
    check(next.level === 'level_2', 'the bot plays the tutorial level through to the next level', next.level);
    await trace.next((r) => r.type === 'blackout' && r.phase === 'end', 'the end of the blackout',
                     trace.records.indexOf(next) + 1);
    const frames = await page.evaluate(() => window.reachlingFrames);
    const offBeat = frames.filter((frame) => !frame.inAnimationFrame).length;
    check(frames.length > 0 && offBeat === 0, 'every frame of the game runs in one of the browser\'s animation frames',
          `${offBeat} of ${frames.length} frames ran outside them`);
    const frameRecords = [...trace.records];
    const uploads = await page.evaluate(() => window.reachlingUploads);
    const atlasResent = uploads.wholeAgain[`${atlasPageSide}x${atlasPageSide}`] || 0;
    check(atlasResent === 0, 'glyphs added to an atlas page send their own rows, never the whole page again',
          `${atlasResent} whole pages sent again; ${uploads.calls} texture uploads, ${(uploads.bytes / 1e6).toFixed(1)} MB, ` +
          `${(uploads.updateBytes / 1e6).toFixed(1)} MB of it updates`);

    const picture = await page.evaluate(() => window.reachlingCaptureFrame());
    fs.writeFileSync(screenshotPath, Buffer.from(picture.replace(/^data:image\/png;base64,/, ''), 'base64'));
    const spread = colourSpread(decodePng(screenshotPath));
    check(spread.colours > 16 && spread.commonest < 0.95, 'the screenshot shows a picture',
          `${spread.colours} colours, the commonest covers ${(100 * spread.commonest).toFixed(1)}%, ${screenshotPath}`);

    // The level was saved in the frame that set it up; wait until IndexedDB has it.
    await trace.next((r) => r.type === 'save_written' && r.file === 'main.txt' && r.key === 'currentLevel',
                     'the saved level', trace.records.indexOf(completed) + 1);
    await page.waitForFunction(() => !window.Module.savesPending(), null, { timeout: waitMs });
    const reloadFrom = trace.records.length;
    await page.reload();
    const resumed = await trace.next((r) => r.type === 'level_started', 'level_started after the reload', reloadFrom);
    const resumedChoice = trace.records.slice(reloadFrom).find((r) => r.type === 'level_choice');
    check(resumed.level === next.level && resumedChoice && resumedChoice.pool !== 'tutorial',
          'a reload goes on at the saved level', `${resumed.level} from ${resumedChoice ? resumedChoice.pool : 'no choice'}`);
    const problems = [...trace.problems];
    await context.close();
    return { firstFrameMs, frames, frameRecords, problems };
}

// The level sandbox of the query, played with real touches: a throw scores, the best score
// survives a reload and a closed tab, and a second tab leaves the saves to the first.
async function checkSandbox(browser, url) {
    const context = await phoneContext(browser);
    const sandboxUrl = `${url}?level=level_01&trace`;
    const { page, trace } = await openGame(context, sandboxUrl);
    const loaded = await trace.next((r) => r.type === 'best_score_loaded', 'best_score_loaded');
    check(loaded.score === 0, 'a fresh browser starts the sandbox with no best score', `best ${loaded.score}`);
    await trace.next((r) => r.type === 'level_started', 'level_started');

    // Throws until one scores, each hold corrected by where the last head came to rest.
    const cdp = await context.newCDPSession(page);
    const targets = targetPositions('level_01');
    const extendSpeed = JSON.parse(fs.readFileSync(new URL('../../assets/characters/snake_settings.json', import.meta.url))).extendSpeed;
    let hold = 0.5;
    let scored = null;
    let judgedTouch = null;
    let soundAfterTouch = '';
    for (let attempt = 0; attempt < 8 && !scored; attempt++) {
        const states = trace.ofType('game_state');
        if (states.length === 0 || states[states.length - 1].state !== 'Play') {
            await trace.next((r) => r.type === 'game_state' && r.state === 'Play', 'game_state Play',
                             trace.records.length);
        }
        const from = trace.records.length;
        // The first throw is a finger's. A touch's release reaches a page that software WebGL
        // keeps busy late, by a varying amount, so the aimed throws use the mouse.
        const byTouch = attempt === 0;
        if (byTouch) await holdTouch(cdp, hold); else await holdMouse(page, hold);
        const judgement = await trace.next((r) => r.type === 'judgement', 'judgement', from);
        if (byTouch) {
            judgedTouch = judgement;
            soundAfterTouch = await page.evaluate(() => window.Module.SDL2.audioContext.state);
        }
        console.log(`# ${byTouch ? 'touch' : 'mouse'} hold ${hold.toFixed(2)} s: ${judgement.rating} at target ${judgement.target}, head ${judgement.head.map((v) => v.toFixed(2)).join(', ')}`);
        if (judgement.rating !== 'Fail') {
            scored = await trace.next((r) => r.type === 'score', 'score', from);
            break;
        }
        const target = targets[judgement.target + 1];
        if (!byTouch) hold = Math.min(1.8, Math.max(0.1, hold + (target[0] - judgement.head[0]) / extendSpeed));
        // A miss fails the level: the game over and the continue panel run their course (about
        // 6 s of game time, untouched), then the sandbox builds the level again. Software WebGL on
        // a 2-core machine runs the page at a fraction of real time, so this wait is longer.
        await trace.next((r) => r.type === 'level_started', 'level_started after a miss', from, 4 * waitMs);
    }
    check(trace.ofType('snake_release').length > 0, 'a held touch stretches the character and lets it fall');
    check(judgedTouch !== null, 'a touch hold throws and its landing is judged',
          judgedTouch ? judgedTouch.rating : '');
    check(soundAfterTouch === 'running', 'the first touch starts the sound', `audio context ${soundAfterTouch}`);
    const problems = [];
    if (check(scored && scored.score > 0, 'a throw scores', scored ? `score ${scored.score}` : 'no hit in 8 throws')) {
        await trace.next((r) => r.type === 'save_written' && r.key === 'bestScore', 'the saved best score',
                         trace.records.indexOf(scored) + 1);
        await page.waitForFunction(() => !window.Module.savesPending(), null, { timeout: waitMs });
        await page.reload();
        const afterReload = await trace.next((r) => r.type === 'best_score_loaded', 'best_score_loaded after the reload',
                                             trace.records.indexOf(loaded) + 1);
        check(afterReload.score === scored.score, 'the best score survives a reload', `best ${afterReload.score}`);
        await page.close();
        const reopened = await openGame(context, sandboxUrl);
        const afterClose = await reopened.trace.next((r) => r.type === 'best_score_loaded', 'best_score_loaded in a new tab');
        check(afterClose.score === scored.score, 'the best score survives closing the tab', `best ${afterClose.score}`);

        // A second tab waits, saying so, without reading the saves; once the first closes it
        // starts on them as they were left.
        const second = await context.newPage();
        const secondTrace = new TraceReader(second);
        await second.goto(sandboxUrl);
        await second.waitForFunction(() => document.getElementById('elsewhere').style.display === 'flex', null,
                                     { timeout: waitMs });
        const waiting = await second.evaluate(() => ({
            text: document.getElementById('elsewhere').innerText,
            started: window.reachlingFirstFrameAt !== undefined,
        }));
        check(/open in another tab/.test(waiting.text) && !waiting.started && secondTrace.ofType('run_start').length === 0,
              'a second tab says the game is open in another tab and does not start', waiting.text.split('\n')[0]);
        await reopened.page.close();
        const taken = await secondTrace.next((r) => r.type === 'best_score_loaded', 'best_score_loaded in the second tab');
        const hidden = await second.evaluate(() => document.getElementById('elsewhere').style.display);
        check(taken.score === scored.score && hidden === 'none',
              'the second tab starts once the first closes, with its saves', `best ${taken.score}, message ${hidden}`);
        problems.push(...reopened.trace.problems, ...secondTrace.problems);
    }
    problems.push(...trace.problems);
    await context.close();
    return problems;
}

async function main() {
    for (const name of pageFiles) {
        if (!fs.existsSync(path.join(buildDir, name))) {
            throw new Error(`${path.join(buildDir, name)} is missing: run scripts/build-web first`);
        }
    }
    const server = await serve(buildDir);
    const url = `http://127.0.0.1:${server.address().port}/index.html`;
    const browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
    });
    try {
        let phaseStart = Date.now();
        const game = await checkGame(browser, url);
        console.log(`# the game's checks took ${((Date.now() - phaseStart) / 1000).toFixed(1)} s`);
        phaseStart = Date.now();
        const sandboxProblems = await checkSandbox(browser, url);
        console.log(`# the sandbox's checks took ${((Date.now() - phaseStart) / 1000).toFixed(1)} s`);
        const problems = [...game.problems, ...sandboxProblems];
        check(problems.length === 0, 'no errors in the console', problems.slice(0, 3).join(' | '));

        // A bad value in the query is the program's one-line error, shown on the page.
        const badQuery = await browser.newPage();
        await badQuery.goto(`${url}?bot=sideways`);
        const refusal = await problemShown(badQuery);
        check(/--bot/.test(refusal) && /sideways/.test(refusal), 'a bad value in the query is shown on the page', refusal.slice(0, 80));
        await badQuery.close();

        const noWebGl = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-webgl', '--disable-3d-apis'] });
        try {
            const plain = await noWebGl.newPage();
            await plain.goto(url);
            const message = await problemShown(plain);
            check(/WebGL/.test(message), 'without WebGL the page says so', message.slice(0, 60));
        } finally {
            await noWebGl.close();
        }

        let compressed = 0;
        for (const name of pageFiles) compressed += zlib.gzipSync(fs.readFileSync(path.join(buildDir, name)), { level: 9 }).length;
        console.log(`# page files compressed: ${(compressed / 1e6).toFixed(2)} MB (goal 8 MB)`);
        console.log(`# navigation to first frame: ${Math.round(game.firstFrameMs)} ms (goal 2000 ms)`);
        if (game.frames.length > 0) console.log(`# the game's ${frameSummary(game.frames, game.frameRecords)}`);
    } finally {
        await browser.close();
        server.close();
    }
}

main().then(
    () => {
        console.log(`web: ${passed} passed, ${failed} failed`);
        process.exit(failed === 0 ? 0 : 1);
    },
    (error) => {
        console.log(`not ok - ${error.message}`);
        dumpTrace();
        console.log(`web: ${passed} passed, ${failed + 1} failed`);
        process.exit(1);
    });
