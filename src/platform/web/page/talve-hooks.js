// Put before the game's generated script (--pre-js): the saves kept in IndexedDB, and the hooks
// through which the page (and its tests) talk to the running game.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The saves folder is read back from IndexedDB before the game starts.
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('talve-saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('TALVE: the saves could not be read back (' + error + ')');
    removeRunDependency('talve-saves');
  });
});

// Every write below /saves is handed to IndexedDB at once; writes that come while one is on
// its way are handed over together right after it.
var talveFlush = { busy: false, again: false };
Module['talveFlushSaves'] = function () {
  if (talveFlush.busy) {
    talveFlush.again = true;
    return;
  }
  talveFlush.busy = true;
  FS.syncfs(false, function (error) {
    talveFlush.busy = false;
    if (error) console.warn('TALVE: the saves could not be stored (' + error + ')');
    if (talveFlush.again) {
      talveFlush.again = false;
      Module['talveFlushSaves']();
    }
  });
};
Module['talveSavesFlushed'] = function () {
  return !talveFlush.busy && !talveFlush.again;
};

// The browser lets the page's sound play (after the first key or click).
Module['talveAudioRunning'] = function () {
  var running = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state === 'running';
  return running ? 1 : 0;
};

// The loudest sample of the sound queued for playing now (0 to 1): what the mixer sent out.
Module['talveAudioLevel'] = function () {
  if (typeof AL === 'undefined' || !AL.currentCtx) return 0;
  var loudest = 0;
  for (var id in AL.currentCtx.sources) {
    var queue = AL.currentCtx.sources[id].bufQueue;
    for (var i = 0; i < queue.length; ++i) {
      if (!queue[i].audioBuf) continue;
      for (var c = 0; c < queue[i].audioBuf.numberOfChannels; ++c) {
        var samples = queue[i].audioBuf.getChannelData(c);
        for (var k = 0; k < samples.length; ++k) loudest = Math.max(loudest, Math.abs(samples[k]));
      }
    }
  }
  return loudest;
};

// The running game's state, as talve-sim's dump writes it.
Module['talveState'] = function () {
  return JSON.parse(UTF8ToString(Module['_talve_state']()));
};

// How long the engine's last frame took, in milliseconds.
Module['talveFrameMs'] = function () {
  return Module['_talve_frame_ms']();
};

// The pixels of the frame captured last: {width, height, rgba} with rows top first (rgba null
// when none was).
Module['talveCaptured'] = function () {
  var size = Module['_malloc'](8);
  var pixels = Module['_talve_captured'](size, size + 4);
  var width = HEAP32[size >> 2], height = HEAP32[(size >> 2) + 1];
  Module['_free'](size);
  if (!pixels) return { width: 0, height: 0, rgba: null };
  var rgba = new Uint8Array(width * height * 4);
  for (var y = 0; y < height; ++y) {
    var from = pixels + (height - 1 - y) * width * 4;
    rgba.set(HEAPU8.subarray(from, from + width * 4), y * width * 4);
  }
  return { width: width, height: height, rgba: rgba };
};

// The pixels of the next frame as drawn.
Module['talveCapture'] = function () {
  Module['_talve_request_capture']();
  return new Promise(function (resolve) {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        resolve(Module['talveCaptured']());
      });
    });
  });
};
