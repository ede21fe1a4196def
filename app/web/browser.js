// The browser side of the game's platform calls, given to the linker as a JavaScript library:
// the pointer position GLUT reports, touch played as the mouse, the page's sound and full-screen
// buttons, sound held while the page is hidden, the player looking away, the music that arrives
// after the first frame, the pack given back after start-up, the record's folder in the browser's
// store, full screen and the maker's web page.

// GLUT's motion callbacks are handed the position from before the move, so a click landed where
// the pointer had been one event earlier (the first click on Play did nothing). A press reports no
// position at all (the game ignores the one the button callback carries), so a tap on a touch
// screen, which moves nothing before it presses, landed at the last position. These two handlers
// report the new position, and report it before a press when the press is somewhere new.
LibraryManager.library.$GLUT.onMousemove = function(event) {
  var lastX = Browser.mouseX;
  var lastY = Browser.mouseY;
  Browser.calculateMouseEvent(event);
  if (Browser.mouseX == lastX && Browser.mouseY == lastY) return;
  GLUT.reportPosition(event);
};

LibraryManager.library.$GLUT.reportPosition = function(event) {
  var motion = GLUT.buttons == 0 ? GLUT.passiveMotionFunc : GLUT.motionFunc;
  if (!motion || (GLUT.buttons == 0 && event.target != Module['canvas'])) return;
  event.preventDefault();
  GLUT.saveModifiers(event);
  {{{ makeDynCall('vii', 'motion') }}}(Browser.mouseX, Browser.mouseY);
};

LibraryManager.library.$GLUT.onMouseButtonDown = function(event) {
  var lastX = Browser.mouseX;
  var lastY = Browser.mouseY;
  Browser.calculateMouseEvent(event);
  if (event.target == Module['canvas'] && (Browser.mouseX != lastX || Browser.mouseY != lastY)) {
    GLUT.reportPosition(event);
  }
  GLUT.buttons |= (1 << event['button']);
  // Whether this press is a finger's: the game lets a tap that hits nothing take the nearest
  // target (tarrowby_press_is_touch); the mouse keeps its exact hit tests.
  GLUT.tarrowbyTouchPress = !!event['tarrowbyTouch'];
  if (event.target == Module['canvas'] && GLUT.mouseFunc) {
    event.preventDefault();
    GLUT.saveModifiers(event);
    {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(event['button'], 0/*GLUT_DOWN*/, Browser.mouseX, Browser.mouseY);
  }
};

// GLUT's own touch handler listens passively (every tap logged an error when it called
// preventDefault), knows no touchcancel and follows every finger; TarrowbyTouch plays touch instead.
LibraryManager.library.$GLUT.touchHandler = function() {};

mergeInto(LibraryManager.library, {
  // One finger plays, as the left mouse button: its press, moves and release reach GLUT as the
  // mouse's would. A second finger is ignored; a touch the system takes back (touchcancel) is a
  // release, so the button is not left held and the next tap is a new press. The page neither
  // zooms nor scrolls under the game, nor makes up mouse events of its own from a touch. Once the
  // finger is lifted the game's pointer is put outside the picture, where its arrow isn't drawn,
  // until the mouse moves again.
  $TarrowbyTouch__deps: ['$GLUT', '$Browser', '$TarrowbySound'],
  $TarrowbyTouch: {
    finger: null,  // the identifier of the touch playing, null when none is down
    away: -100000,  // a pointer position far outside any window
    listen: function() {
      ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
        window.addEventListener(type, TarrowbyTouch.handle, {capture: true, passive: false});
      });
    },
    // The mouse event GLUT reads for this touch.
    asMouse: function(type, touch) {
      return {type: type, button: 0, target: Module['canvas'], 'tarrowbyTouch': true, pageX: touch.pageX, pageY: touch.pageY,
              clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY,
              shiftKey: false, ctrlKey: false, altKey: false, metaKey: false, preventDefault: function() {}};
    },
    handle: function(event) {
      // The page's buttons take their taps as clicks; only the game's canvas is played here.
      if (event.target != Module['canvas']) return;
      // A touchcancel (and a touch the browser is already scrolling with) can't be cancelled;
      // asking logs an error.
      if (event.cancelable) event.preventDefault();
      for (var i = 0; i < event.changedTouches.length; ++i) {
        var touch = event.changedTouches[i];
        if (event.type == 'touchstart') {
          if (TarrowbyTouch.finger !== null) continue;
          TarrowbyTouch.finger = touch.identifier;
          GLUT.onMouseButtonDown(TarrowbyTouch.asMouse('mousedown', touch));
        } else if (touch.identifier === TarrowbyTouch.finger) {
          if (event.type == 'touchmove') {
            GLUT.onMousemove(TarrowbyTouch.asMouse('mousemove', touch));
            continue;
          }
          GLUT.onMouseButtonUp(TarrowbyTouch.asMouse('mouseup', touch));
          TarrowbyTouch.finger = null;
          TarrowbyTouch.hidePointer();
        }
      }
      // A browser lets sound start at a lifted finger, not at a touch going down.
      if (event.type == 'touchend') TarrowbySound.wake();
    },
    hidePointer: function() {
      if (!GLUT.passiveMotionFunc || GLUT.buttons != 0) return;
      Browser.mouseX = Browser.mouseY = TarrowbyTouch.away;
      {{{ makeDynCall('vii', 'GLUT.passiveMotionFunc') }}}(TarrowbyTouch.away, TarrowbyTouch.away);
    },
  },

  // The page's sound and full-screen buttons are the m and w keys, pressed and released, so that
  // the game switches them exactly as it does for the keys. The page asks whether sound is on
  // (the game mutes by the listener's gain) to show the button's state.
  $TarrowbyButtons__deps: ['$GLUT', '$AL', '$Browser'],
  $TarrowbyButtons: {
    press: function(key) {
      if (!GLUT.keyboardFunc) return;
      var code = key.charCodeAt(0);
      {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(code, Browser.mouseX, Browser.mouseY);
      if (GLUT.keyboardUpFunc) {{{ makeDynCall('viii', 'GLUT.keyboardUpFunc') }}}(code, Browser.mouseX, Browser.mouseY);
    },
    soundOn: function() {
      return !(AL.currentCtx && AL.currentCtx.gain.gain.value == 0);
    },
  },

  // A hidden page stands still (no animation frames), and so does its sound: the sound is
  // suspended while the page is hidden and resumed when it shows again, if it was running. Sound
  // the browser held back until the player's first act (its autoplay rule) is started by the
  // first act that the browser counts, a lifted finger among them.
  $TarrowbySound__deps: ['$AL'],
  $TarrowbySound: {
    heldWhileHidden: false,
    audio: function() { return AL.currentCtx ? AL.currentCtx.audioCtx : null; },
    listen: function() {
      document.addEventListener('visibilitychange', TarrowbySound.follow);
      ['mouseup', 'keydown'].forEach(function(type) { window.addEventListener(type, TarrowbySound.wake, true); });
    },
    follow: function() {
      var audio = TarrowbySound.audio();
      if (!audio) return;
      if (document.hidden) {
        if (audio.state != 'running') return;
        TarrowbySound.heldWhileHidden = true;
        audio.suspend();
      } else if (TarrowbySound.heldWhileHidden) {
        TarrowbySound.heldWhileHidden = false;
        audio.resume();
      }
    },
    wake: function() {
      var audio = TarrowbySound.audio();
      if (audio && audio.state == 'suspended' && !document.hidden) audio.resume();
    },
  },

  // A page being hidden may be ended by the browser without another event (a phone drops
  // background tabs; a closed tab runs no more code): the game in progress is saved when the page
  // is hidden and when it is left, and the save goes into the store like the record.
  $TarrowbySave: {
    listen: function() {
      var save = function() {
        var hidden = Module['_tarrowby_page_hidden'];
        if (hidden) hidden();
      };
      document.addEventListener('visibilitychange', function() { if (document.hidden) save(); });
      window.addEventListener('pagehide', save);
    },
  },

  // The player looking away: the page hidden (another tab, the phone's screen off), the window
  // losing the focus (another window in front), or the phone held upright behind the page's
  // request to turn it (index.html sets Module.tarrowbyUpright). The game asks once a frame; a
  // hidden page draws no frames, so it learns as the page shows again, before its next frame.
  $TarrowbyWatch: {
    away: false,
    listen: function() {
      document.addEventListener('visibilitychange', function() { if (document.hidden) TarrowbyWatch.away = true; });
      window.addEventListener('blur', function() { TarrowbyWatch.away = true; });
    },
  },

  // The music, made by the page after the first frame, goes where start-up would have read it.
  $TarrowbyMusic__deps: ['$FS'],
  $TarrowbyMusic: {
    arrived: false,
    take: function(bytes) {
      try {
        FS.writeFile('/music.wav', bytes);
        TarrowbyMusic.arrived = true;
      } catch (error) {
        console.warn('Tarrowby: the music could not be kept:', error);
      }
    },
  },

  // The game's GL context is made before main, while the data is still on its way (making it
  // and readying its extensions took a fortieth of a second of start-up, and the page's own test
  // for WebGL made a second context beside it): the window GLUT's glutCreateWindow opens for
  // the display mode the game asks for (app/game_start.cpp), which the game's own glutCreateWindow
  // then finds made. A browser without WebGL gets no window: the page says why, and the game is
  // held before main for good.
  $TarrowbyWindow__deps: ['glutInitDisplayMode', 'glutCreateWindow'],
  $TarrowbyWindow__postset: 'addOnPreRun(TarrowbyWindow.open);',
  $TarrowbyWindow: {
    mode: 0x0002,  // GLUT_DOUBLE
    // A task of its own: made in the one task with the rest of the runtime's start, the main thread
    // was held long enough for the browser to stop reading the download meanwhile.
    open: function() {
      addRunDependency('tarrowby-window');
      setTimeout(function() {
        _glutInitDisplayMode(TarrowbyWindow.mode);
        if (!_glutCreateWindow(0)) {
          addRunDependency('tarrowby-webgl');
          if (Module['tarrowbyCannotDraw']) Module['tarrowbyCannotDraw']();
        }
        removeRunDependency('tarrowby-window');
      }, 0);
    },
  },

  // The game has opened its window: the context made before main must be the one it asked for.
  tarrowby_window_opened__deps: ['$TarrowbyWindow', '$GLUT'],
  tarrowby_window_opened: function() {
    if (GLUT.initDisplayMode != TarrowbyWindow.mode) {
      abort('the page made its GL context for display mode ' + TarrowbyWindow.mode + ', the game asks for ' +
            GLUT.initDisplayMode + ' (app/web/browser.js, TarrowbyWindow)');
    }
  },

  tarrowby_music_arrived__deps: ['$TarrowbyMusic'],
  tarrowby_music_arrived: function() {
    return TarrowbyMusic.arrived ? 1 : 0;
  },

  tarrowby_press_is_touch__deps: ['$GLUT'],
  tarrowby_press_is_touch: function() {
    return GLUT.tarrowbyTouchPress ? 1 : 0;
  },

  // The canvas's backing pixels over its width on the page: a finger's reach is in CSS pixels.
  tarrowby_pixels_per_css_pixel: function() {
    var canvas = Module['canvas'], width = canvas.getBoundingClientRect().width;
    return width > 0 ? canvas.width / width : 1;
  },

  tarrowby_player_looked_away__deps: ['$TarrowbyWatch'],
  tarrowby_player_looked_away: function() {
    var away = TarrowbyWatch.away || !!Module['tarrowbyUpright'];
    TarrowbyWatch.away = false;
    return away ? 1 : 0;
  },

  // First thing in main: touch, the page's buttons, the sound held and the game saved while the
  // page is hidden, the watch on the player looking away and the music's way in.
  tarrowby_start_page__deps: ['$TarrowbyTouch', '$TarrowbyButtons', '$TarrowbySound', '$TarrowbySave', '$TarrowbyWatch',
    '$TarrowbyMusic'],
  tarrowby_start_page: function() {
    performance.mark('tarrowby-main');
    TarrowbyTouch.listen();
    TarrowbySound.listen();
    TarrowbySave.listen();
    TarrowbyWatch.listen();
    Module['tarrowbyMusic'] = TarrowbyMusic.take;
    Module['tarrowbyPressKey'] = TarrowbyButtons.press;
    Module['tarrowbySoundOn'] = TarrowbyButtons.soundOn;
  },

  // The desktop GL's GL_CLAMP, which the font's texture asks for, is not WebGL's (it refused it
  // and left the font repeating). The edge clamp is the nearest WebGL has. The desktop keeps
  // GL_CLAMP: its border blend at the font's edge is part of the desktop's pixels.
  glTexParameteri: function(target, name, value) {
    if (value == 0x2900 /* GL_CLAMP */) value = 0x812F /* GL_CLAMP_TO_EDGE */;
    GLctx.texParameteri(target, name, value);
  },

  // Start-up is over: every picture is in GL. The pack's data file (most of the page's data) is
  // never read again, so its bytes are given back. The preloaded files are views into the one
  // buffer that was downloaded; the other files (sounds, layouts, the font) get copies of their
  // own, the pack is removed (not copied: 71 MB copied were a thirtieth of a second before the
  // first frame), and the downloaded buffer is detached (transferred away), which frees it even
  // though the loader's code keeps a view of it. The copies wait for the first frame, which they
  // would hold back by a few milliseconds (or a tenth of a second, for a page hidden meanwhile,
  // which draws no frames).
  tarrowby_startup_done__deps: ['$FS'],
  tarrowby_startup_done: function() {
    performance.mark('tarrowby-startup-done');
    var given = false;
    var giveBack = function() {
      if (given) return;
      given = true;
      var pack = '/textures_pack.db';
      var found = FS.analyzePath(pack);
      if (!found.exists || !found.object.contents || !found.object.contents.buffer) return;
      var download = found.object.contents.buffer;
      if (download === HEAP8.buffer) return;
      var copyOut = function(folder) {
        var node = folder.contents;
        Object.keys(node).forEach(function(name) {
          var child = node[name];
          if (FS.isDir(child.mode)) {
            if (!child.mounted) copyOut(child);
          } else if (child !== found.object && child.contents && child.contents.buffer === download) {
            child.contents = child.contents.slice(0, child.usedBytes);
          }
        });
      };
      try {
        copyOut(FS.root);
        FS.unlink(pack);
        if (typeof structuredClone == 'function') structuredClone(download, {transfer: [download]});
      } catch (error) {
        // The pack's bytes stay; the game goes on as before.
        console.warn('Tarrowby: the pack could not be given back:', error);
      }
    };
    requestAnimationFrame(function() { setTimeout(giveBack, 0); });
    setTimeout(giveBack, 100);
  },

  // The record lives in a folder mirrored into IndexedDB. The folder is filled from the store
  // before main runs (start-up reads the record), and copied back after every record written.
  // One copy at a time: a record written while a copy is on its way is copied once that one has
  // finished, so the store always ends with the newest record. Each copy is one IndexedDB
  // transaction, so the store holds the old record or the new one, never a part of either.
  $TarrowbyStore__deps: ['$FS', '$IDBFS'],
  $TarrowbyStore__postset: 'addOnPreRun(TarrowbyStore.mount);',
  $TarrowbyStore: {
    folder: '/record',  // app/platform_browser.cpp names the record file in it
    copying: false,
    again: false,
    mount: function() {
      FS.mkdir(TarrowbyStore.folder);
      FS.mount(IDBFS, {}, TarrowbyStore.folder);
      addRunDependency('tarrowby-record');
      FS.syncfs(true, function(error) {
        // Without a store (storage turned off) the record lives for this visit only.
        if (error) console.warn('Tarrowby: the best score will not be kept:', error);
        removeRunDependency('tarrowby-record');
      });
    },
    copy: function() {
      if (TarrowbyStore.copying) {
        TarrowbyStore.again = true;
        return;
      }
      TarrowbyStore.copying = true;
      FS.syncfs(false, function(error) {
        if (error) console.warn('Tarrowby: the best score could not be stored:', error);
        TarrowbyStore.copying = false;
        if (TarrowbyStore.again) {
          TarrowbyStore.again = false;
          TarrowbyStore.copy();
        }
      });
    },
  },

  tarrowby_store_record__deps: ['$TarrowbyStore'],
  tarrowby_store_record: function() {
    TarrowbyStore.copy();
  },

  // Full screen is the whole page's; the canvas follows the window's size (index.html).
  tarrowby_in_full_screen: function() {
    return document.fullscreenElement ? 1 : 0;
  },

  // A browser grants full screen only soon after a click or a key; a refusal leaves the page as
  // it was, and the game reads the page's state again in the next frame. Entering or leaving
  // takes the browser a moment (the window is resized), and a switch asked for meanwhile (w
  // pressed twice in quick succession) can be dropped by it: such a switch waits for the one in
  // progress and is then made from the state the page has reached.
  $TarrowbyFullScreen: {
    busy: false,
    wanted: null,
    show: function(on) {
      var self = TarrowbyFullScreen;
      if (self.busy) {
        self.wanted = on;
        return;
      }
      var root = document.documentElement, step = null;
      if (on && !document.fullscreenElement && root.requestFullscreen) {
        step = root.requestFullscreen();
      } else if (!on && document.fullscreenElement) {
        step = document.exitFullscreen();
      }
      if (!step || !step.then) return;  // an older browser's request gives no promise
      self.busy = true;
      // Settled, refused, or (a browser that never settles it) after a second at most.
      var settled = false;
      var done = function() {
        if (settled) return;
        settled = true;
        self.busy = false;
        var next = self.wanted;
        self.wanted = null;
        if (next !== null) self.show(next);
      };
      step.then(done, done);
      setTimeout(done, 1000);
    },
  },

  tarrowby_show_full_screen__deps: ['$TarrowbyFullScreen'],
  tarrowby_show_full_screen: function(on) {
    TarrowbyFullScreen.show(on);
  },

  // A new tab without a way back into the game's page.
  tarrowby_open_page: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },
});
