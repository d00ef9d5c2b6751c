// Part of the game's module: keeps the save directory in the browser's IndexedDB.
//
// The game writes its saves into an in-memory folder, each through a temporary file renamed
// over the old one, all within one call, so between two of the browser's tasks the folder
// always holds whole files. After every change the game asks for a copy; a copy stores every
// file that differs from IndexedDB's in one IndexedDB transaction, which the browser commits
// whole or not at all.

//
// Each tab keeps its own copy of the folder, so two tabs playing at once would each write
// progress made on a stale copy over the other's. Only the tab that holds the browser's lock
// on the saves reads and writes them; another tab says the game is open elsewhere and starts,
// reading the saves afresh, once that tab has closed.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    // The game reads its saves as it starts, so it waits for them.
    addRunDependency('saves');
    var readSaves = function () {
        FS.syncfs(true, function (error) {
            if (error) {
                console.error('reachling: could not read the saves from IndexedDB: ' + error);
            }
            noteSaves(false);
            savesRead = true;
            removeRunDependency('saves');
        });
    };
    if (!navigator.locks) {
        console.warn('reachling: this browser cannot tell tabs apart; play in one tab only');
        readSaves();
        return;
    }
    // The lock is held for the page's life: the browser lets go of it when the tab closes.
    var holdForever = function () {
        readSaves();
        return new Promise(function () {});
    };
    var savesLock = 'reachling-saves';
    navigator.locks.request(savesLock, { ifAvailable: true }, function (lock) {
        if (lock) {
            return holdForever();
        }
        if (Module.onSavesElsewhere) Module.onSavesElsewhere(true);
        navigator.locks.request(savesLock, function () {
            if (Module.onSavesElsewhere) Module.onSavesElsewhere(false);
            return holdForever();
        });
        return undefined;
    });
});

// A copy takes the files whose modification time differs from the stored one, and the
// browser's clock moves in whole milliseconds: a file saved twice within one millisecond,
// with a copy between, would look unchanged. So every change gets a time of its own, later
// than any before it.
var savesStamp = 0;
var savesSeen = {};
function noteSaves(stampChanges) {
    var seen = {};
    FS.readdir('/save').forEach(function (name) {
        var node = FS.lookupPath('/save/' + name).node;
        if (!FS.isFile(node.mode)) {
            return;
        }
        var before = savesSeen[name];
        var changed = !before || before.node !== node || before.timestamp !== node.timestamp ||
                      before.size !== node.usedBytes;
        if (stampChanges && changed) {
            savesStamp = Math.max(savesStamp + 1, Date.now());
            node.timestamp = savesStamp;
        }
        savesStamp = Math.max(savesStamp, node.timestamp);
        seen[name] = { node: node, timestamp: node.timestamp, size: node.usedBytes };
    });
    savesSeen = seen;
}

// The game calls this after every change to /save. One copy runs at a time; a change made
// while one runs is copied by another right after it, so the last change always lands.
// A copy makes IndexedDB equal to the folder, deleting what the folder lacks, so none is made
// before the folder holds the saves (a tab closed while loading or waiting for another tab).
var savesRead = false;
var savesCopying = false;
var savesChangedAgain = false;
Module.savesPersisted = 0;
// True while a change has not reached IndexedDB yet.
Module.savesPending = function () {
    return savesCopying || savesChangedAgain;
};
Module.persistSaves = function () {
    if (!savesRead) {
        return;
    }
    noteSaves(true);
    if (savesCopying) {
        savesChangedAgain = true;
        return;
    }
    savesCopying = true;
    FS.syncfs(false, function (error) {
        savesCopying = false;
        if (error) {
            console.error('reachling: could not store the saves in IndexedDB: ' + error);
        } else {
            Module.savesPersisted++;
        }
        if (savesChangedAgain) {
            savesChangedAgain = false;
            Module.persistSaves();
        }
    });
};
