#!/bin/sh
# Runs a test program in a private mount namespace, where it may mount file systems of its own
# without touching the machine's. Where the machine refuses one, runs the program as it is and
# tells it so through the environment.
if unshare --mount --propagation private true 2>/dev/null; then
  exec unshare --mount --propagation private env TARNWICK_PRIVATE_MOUNTS=1 "$@"
fi
exec "$@"
