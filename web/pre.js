// Part of the game's module: keeps the save directory in the browser's IndexedDB.
//
// The game writes its saves into an in-memory folder, each through a temporary file renamed
// over the old one, all within one call, so between two of the browser's tasks the folder
// always holds whole files. After every change the game asks for a copy; a copy stores every
// file that differs from IndexedDB's in one IndexedDB transaction, which the browser commits
// whole or not at all.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    // The game reads its saves as it starts, so it waits for them.
    addRunDependency('saves');
    FS.syncfs(true, function (error) {
        if (error) {
            console.error('reachling: could not read the saves from IndexedDB: ' + error);
        }
        noteSaves(false);
        removeRunDependency('saves');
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
var savesCopying = false;
var savesChangedAgain = false;
Module.savesPersisted = 0;
// True while a change has not reached IndexedDB yet.
Module.savesPending = function () {
    return savesCopying || savesChangedAgain;
};
Module.persistSaves = function () {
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
