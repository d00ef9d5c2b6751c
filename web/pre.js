// Part of the game's module: keeps the save directory in the browser's IndexedDB.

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
        removeRunDependency('saves');
    });
});

// The game calls this after every change to /save. One copy runs at a time; a change made
// while one runs is copied by another right after it, so the last change always lands.
var savesCopying = false;
var savesChangedAgain = false;
Module.savesPersisted = 0;
Module.persistSaves = function () {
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
