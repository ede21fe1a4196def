// The browser side of the game's platform calls, given to the linker as a JavaScript library:
// the pointer position GLUT reports, the record's folder in the browser's store, full screen and
// the maker's web page.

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
  if (event.target == Module['canvas'] && GLUT.mouseFunc) {
    event.preventDefault();
    GLUT.saveModifiers(event);
    {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(event['button'], 0/*GLUT_DOWN*/, Browser.mouseX, Browser.mouseY);
  }
};

mergeInto(LibraryManager.library, {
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
  // it was, and the game reads the page's state again in the next frame.
  tarrowby_show_full_screen: function(on) {
    var root = document.documentElement;
    if (on && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen().catch(function() {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    }
  },

  // A new tab without a way back into the game's page.
  tarrowby_open_page: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },
});
