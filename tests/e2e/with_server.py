#!/usr/bin/env python3
"""Runs one end-to-end test program against the sample quote server.

    with_server.py --server SERVER.py (--port N | --build DIR) --mode MODES
                   [--stall-seconds S] [--server-seconds S] [--tls CERT KEY]
                   [--other-port M] -- COMMAND...
    with_server.py --port N --no-server -- COMMAND...

Starts the sample quote server on 127.0.0.1:N with the given modes and a
fresh request log (or, with --no-server, makes sure that nothing listens
there, so that a connection is refused), runs COMMAND with the log's path,
the modes, the stall's length and the port in TICKWELL_E2E_LOG,
TICKWELL_E2E_MODE, TICKWELL_E2E_STALL_SECONDS and TICKWELL_E2E_PORT, stops
the server and exits with COMMAND's status.  --tls CERT KEY has the
server answer over HTTPS with that certificate, and tells COMMAND its
name (CERT's file name without ".pem") in TICKWELL_E2E_TLS, "none" when
the server speaks plain HTTP.  The log's path is given as
Wine sees it (drive Z: is the Unix root), which a native Windows run does
not need.

--build DIR takes the port from the build in DIR: the port of its
QUOTE_HOST, which the configure step works out with whether QUOTE_HOST is
this machine (it refuses one that is not); the log then goes in DIR.  The
CTest tests are given the port itself; tools/demo and tools/press-bench
name their build.

--other-port M has the server answer on 127.0.0.1:M too, as on N: the
second server that a redirect may lead to.  It writes the requests it
sees into the same log, each naming it.
"""

import argparse
import os
import re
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


def build_port(build):
    """The port of the build's QUOTE_HOST, from its CMake cache; exits with
    a one-line reason when there is no build or QUOTE_HOST is not this
    machine."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as text:
            cache = dict(re.findall(r"^(QUOTE_\w+):\w+=(.*)$", text.read(), re.M))
    except OSError:
        sys.exit("with_server: no configured build in %s" % build)
    if cache.get("QUOTE_HOST_IS_HERE") != "TRUE":
        sys.exit("with_server: the build asks %s for quotes, which is not this machine (127.0.0.1 or localhost,"
                 " with a port number or none), so the sample server cannot answer it; configure it with:"
                 " cmake --preset mingw -DQUOTE_HOST=127.0.0.1:8642" % cache.get("QUOTE_HOST"))
    return int(cache["QUOTE_PORT"])


def wine_path(path):
    """The path as a Windows program under Wine opens it (drive Z: is the
    Unix root): the driver's home of this rule, as wine_path.cpp is the
    C++ tests'."""
    if os.name == "nt":
        return path
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server")
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--port", type=int)
    where.add_argument("--build")
    parser.add_argument("--mode", default="normal")
    parser.add_argument("--stall-seconds", default="60")
    parser.add_argument("--server-seconds", type=int, default=SERVER_LIFETIME)
    parser.add_argument("--no-server", action="store_true")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--other-port", type=int)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    if args.build:
        args.port = build_port(args.build)
    ports = [args.port] + ([args.other_port] if args.other_port is not None else [])
    if args.other_port is not None and port_open(args.other_port):
        sys.exit("with_server: something already listens on 127.0.0.1:%d, the second server's port; stop it first"
                 % args.other_port)

    if port_open(args.port):
        sys.exit("with_server: something already listens on 127.0.0.1:%d, where the program it runs asks for"
                 " quotes (the port of the host it was built for; the end-to-end tests and tools/demo use it);"
                 " stop it first" % args.port)

    workdir = tempfile.mkdtemp(prefix="e2e-", dir=args.build or os.getcwd())
    log = os.path.join(workdir, "requests.jsonl")
    open(log, "w").close()
    env = dict(os.environ, TICKWELL_E2E_LOG=wine_path(log),
               TICKWELL_E2E_MODE="none" if args.no_server else args.mode,
               TICKWELL_E2E_STALL_SECONDS=args.stall_seconds, TICKWELL_E2E_PORT=str(args.port),
               TICKWELL_E2E_TLS=os.path.basename(args.tls[0]).removesuffix(".pem") if args.tls else "none")

    server = None
    if not args.no_server:
        tls = ["--tls"] + args.tls if args.tls else []
        other = ["--other-port", str(args.other_port)] if args.other_port is not None else []
        server = subprocess.Popen([sys.executable, args.server, "--port", str(args.port),
                                   "--mode", args.mode, "--log", log,
                                   "--stall-seconds", args.stall_seconds,
                                   "--max-seconds", str(args.server_seconds)] + tls + other)
        deadline = time.monotonic() + READY_SECONDS
        while not all(port_open(port) for port in ports):
            if server.poll() is not None or time.monotonic() > deadline:
                server.kill()
                sys.exit("with_server: the quote server did not start on port %s"
                         % " and ".join(str(port) for port in ports))
            time.sleep(0.05)

    try:
        status = subprocess.call(args.command, env=env)
    except KeyboardInterrupt:   # Ctrl-C reached COMMAND too, which ends as it will
        status = 130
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
