#!/usr/bin/env python3
"""Runs one end-to-end test program against the sample quote server.

    with_server.py --server SERVER.py --port N --mode MODES [--stall-seconds S]
                   [--server-seconds S] -- COMMAND...
    with_server.py --port N --no-server -- COMMAND...

Starts the sample quote server on 127.0.0.1:N with the given modes and a
fresh request log (or, with --no-server, makes sure that nothing listens
there, so that a connection is refused), runs COMMAND with the log's path,
the modes and the stall's length in TICKWELL_E2E_LOG, TICKWELL_E2E_MODE and
TICKWELL_E2E_STALL_SECONDS, stops the server
and exits with COMMAND's status.  The log's path is given as Wine sees it
(drive Z: is the Unix root), which a native Windows run does not need.
"""

import argparse
import os
import socket
import subprocess
import sys
import tempfile
import time

READY_SECONDS = 10   # for the server to start listening
SERVER_LIFETIME = 600  # default: the server ends by itself even if this driver is killed


def port_open(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


def wine_path(path):
    if os.name == "nt":
        return path
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--mode", default="normal")
    parser.add_argument("--stall-seconds", default="60")
    parser.add_argument("--server-seconds", type=int, default=SERVER_LIFETIME)
    parser.add_argument("--no-server", action="store_true")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    if port_open(args.port):
        sys.exit("with_server: something already listens on 127.0.0.1:%d; "
                 "the tests need that port (the program's QUOTE_HOST)" % args.port)

    workdir = tempfile.mkdtemp(prefix="e2e-", dir=os.getcwd())
    log = os.path.join(workdir, "requests.jsonl")
    open(log, "w").close()
    env = dict(os.environ, TICKWELL_E2E_LOG=wine_path(log),
               TICKWELL_E2E_MODE="none" if args.no_server else args.mode,
               TICKWELL_E2E_STALL_SECONDS=args.stall_seconds)

    server = None
    if not args.no_server:
        server = subprocess.Popen([sys.executable, args.server, "--port", str(args.port),
                                   "--mode", args.mode, "--log", log,
                                   "--stall-seconds", args.stall_seconds,
                                   "--max-seconds", str(args.server_seconds)])
        deadline = time.monotonic() + READY_SECONDS
        while not port_open(args.port):
            if server.poll() is not None or time.monotonic() > deadline:
                server.kill()
                sys.exit("with_server: the quote server did not start on port %d" % args.port)
            time.sleep(0.05)

    try:
        status = subprocess.call(args.command, env=env)
    finally:
        if server is not None:
            server.terminate()
            server.wait()
    with open(log) as requests:
        seen = requests.read()
    if status != 0 and seen:
        print("requests the server saw:\n" + seen, end="")
    for name in os.listdir(workdir):
        os.remove(os.path.join(workdir, name))
    os.rmdir(workdir)
    sys.exit(status)


if __name__ == "__main__":
    main()
