// Prepended to the game's test programs built for node (Tests.cmake), which
// run on the real file system (NODERAWFS).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The environment is node's (GTEST_SHARD_INDEX, TMPDIR, ...), as a native
  // program's is its own.
  if (typeof ENV != "undefined") Object.assign(ENV, process.env);
});

// dup() and dup2() reopen a stream by its path and flags there, and dup2()
// closes the stream it replaces. gtest's stderr capture and the game's quiet
// stderr need both: the standard streams get the paths that reopen them (to
// the end of a file, and as a stream, not at a position: they may be pipes),
// closing one of them never closes node's own, and a reopened file is
// neither created, required new nor emptied again.
Module['onRuntimeInitialized'] = function () {
  const O_WRONLY = 1, O_CREAT = 64, O_EXCL = 128, O_TRUNC = 512, O_APPEND = 1024;
  FS.streams[1].path = '/dev/stdout';
  FS.streams[2].path = '/dev/stderr';
  FS.streams[1].flags = FS.streams[2].flags = O_WRONLY | O_APPEND;
  const open = FS.open;
  FS.open = function () {
    const stream = open.apply(this, arguments);
    stream.flags &= ~(O_CREAT | O_EXCL | O_TRUNC);
    if (stream.path === '/dev/stdout' || stream.path === '/dev/stderr') {
      stream.seekable = false;
    }
    return stream;
  };
  const close = FS.close;
  FS.close = function (stream) {
    if (stream.nfd <= 2 && !stream.stream_ops) {
      FS.closeStream(stream.fd);
      return;
    }
    return close.apply(this, arguments);
  };
};
