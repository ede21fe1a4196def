// The page's music worker: handed the music module's bytes (music.wasm, built from the
// synthesiser's own sources) after the first frame, it renders "music.wav" off the page's thread,
// the half second of work that no frame waits for, and sends the file back.
'use strict';

self.onmessage = function(event) {
  // The module's two imports: it is told nothing when its memory grows (the file is read from the
  // memory's buffer as it is after rendering), and its exit (an allocation that failed) is an error.
  var imports = {
    env: {emscripten_notify_memory_growth: function() {}},
    wasi_snapshot_preview1: {proc_exit: function(code) { throw new Error('the music module exited with ' + code); }},
  };
  WebAssembly.instantiate(event.data, imports).then(function(made) {
    var music = made.instance.exports;
    music._initialize();
    var length = music.tarrowby_music_render();
    var file = new Uint8Array(music.memory.buffer, music.tarrowby_music_bytes(), length).slice();
    self.postMessage({file: file.buffer}, [file.buffer]);
  }).catch(function(error) {
    self.postMessage({error: String((error && error.message) || error)});
  });
};
