"""What the release tests do under Wine: run a program in a prefix of their
own (tools/wine-run with TICKWELL_WINEPREFIX), make that prefix trust the
test CA, press Get Quotes in a running tickwell.exe and read the rows, and
read the prefix's registry from its files.

The tests are run by with_server.py (tests/e2e), which starts the sample
server over HTTPS on the build's port and gives its request log's path in
TICKWELL_E2E_LOG; the build's paths come from the environment CTest sets
(packaging/tests/CMakeLists.txt): TICKWELL_SOURCE, TICKWELL_BUILD, and the
build's TICKWELL_QUOTE_HOST.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import time

SOURCE = os.environ.get("TICKWELL_SOURCE", "")
BUILD = os.environ.get("TICKWELL_BUILD", "")
QUOTE_HOST = os.environ.get("TICKWELL_QUOTE_HOST", "")
WINE_RUN = os.path.join(SOURCE, "tools", "wine-run")
PRESS_GET_QUOTES = os.path.join(BUILD, "tools", "press_get_quotes.exe")
PRESS_SECONDS = "60"                 # press_get_quotes: for the window, and as long again for the command

sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from with_server import wine_path   # a Unix path as a program under Wine opens it


def step(text):
    print("== " + text, flush=True)


def fail(text):
    sys.exit("FAILED: " + text)


def conf(build=BUILD):
    """A release build's packaging/pack.conf (this one's by default), as a dict."""
    with open(os.path.join(build, "packaging", "pack.conf")) as text:
        return dict(re.findall(r"^(\w+)='(.*)'$", text.read(), re.M))


def read(path):
    with open(path, "rb") as data:
        return data.read()


class Prefix:
    """A Wine prefix of the test's own at PATH, made afresh."""

    def __init__(self, path):
        self.path = path
        self.env = dict(os.environ, TICKWELL_WINEPREFIX=path)
        self.stop()
        shutil.rmtree(path, ignore_errors=True)
        shutil.rmtree(path + ".run", ignore_errors=True)
        self.drive_c = os.path.join(path, "drive_c")

    def run(self, exe, *args, check=True, **kwargs):
        """Runs EXE (a Unix path) in the prefix; returns the CompletedProcess."""
        ran = subprocess.run([WINE_RUN, exe] + list(args), env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        if check and ran.returncode != 0:
            fail("%s %s ended with status %d" % (os.path.basename(exe), " ".join(args), ran.returncode))
        return ran

    def start(self, exe):
        return subprocess.Popen([WINE_RUN, exe], env=self.env, stdin=subprocess.DEVNULL)

    def system_program(self, name):
        return os.path.join(self.drive_c, "windows", "system32", name)

    def stop(self):
        """Ends everything in the prefix; the wineserver writes the registry out as it goes."""
        subprocess.run([WINE_RUN, "--stop"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=BUILD or None)

    def trust_test_ca(self):
        self.run(os.path.join(BUILD, "tests", "e2e", "https", "trust_test_ca.exe"),
                 os.path.join(BUILD, "test-certs", "ca.pem"), stdout=subprocess.DEVNULL)

    def registry(self):
        """The machine's and the user's registry, stopped first:
        {(hive, key): {value name: data}}, names lower-cased as Windows
        compares them."""
        self.stop()
        keys = {}
        for hive in ("system.reg", "user.reg"):
            keys.update(read_registry(os.path.join(self.path, hive), hive))
        return keys

    def files(self):
        """Every file and folder under drive_c, relative to it."""
        found = set()
        for top, dirs, files in os.walk(self.drive_c):
            for name in dirs + files:
                found.add(os.path.relpath(os.path.join(top, name), self.drive_c))
        return found


def read_registry(path, hive):
    keys = {}
    current = None
    pending = ""
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            line = pending + line.rstrip("\n")
            pending = ""
            if line.endswith("\\") and current is not None and not line.startswith("["):
                pending = line[:-1]
                continue
            header = re.match(r"^\[(.*)\](?: \d+)?$", line)
            if header:
                current = (hive, header.group(1).replace("\\\\", "\\").lower())
                keys[current] = {}
            elif current is not None and (line.startswith('"') or line.startswith("@")):
                name, _, data = line.partition("=") if line.startswith("@") else value_split(line)
                keys[current][name.lower()] = data
    return keys


def value_split(line):
    """'"name"=data' as (name, '=', data), the name unescaped."""
    match = re.match(r'^"((?:[^"\\]|\\.)*)"=(.*)$', line)
    if not match:
        return line, "=", ""
    return match.group(1).replace("\\\\", "\\").replace('\\"', '"'), "=", match.group(2)


def press_get_quotes(prefix, exe):
    """Starts EXE in PREFIX, presses Get Quotes with the box's own symbols
    and returns the symbols of the rows that came, ending the program."""
    program = prefix.start(exe)
    try:
        ran = prefix.run(PRESS_GET_QUOTES, PRESS_SECONDS, stdout=subprocess.PIPE, check=False)
        if ran.returncode != 0:
            fail("press_get_quotes could not press Get Quotes in %s (status %d)" % (exe, ran.returncode))
        rows = [line.split("\t") for line in ran.stdout.decode("utf-8").splitlines() if line.strip()]
        return [row[0] for row in rows]
    finally:
        prefix.stop()
        program.wait(timeout=60)


def requests_seen():
    """The sample server's requests so far (with_server.py's log)."""
    log = os.environ["TICKWELL_E2E_LOG"]
    if log.startswith("Z:"):
        log = log[2:].replace("\\", "/")
    with open(log) as lines:
        return [json.loads(line) for line in lines if line.strip()]


def default_symbols(prefix):
    """What the symbols box holds when the dialog opens, one symbol an
    item, as press_get_quotes --facts gives it from the program's own
    headers."""
    ran = prefix.run(PRESS_GET_QUOTES, "--facts", stdout=subprocess.PIPE)
    facts = dict(line.split("\t", 1) for line in ran.stdout.decode("utf-8").splitlines() if "\t" in line)
    return facts.get("default-symbols", "").split()


def check_quotes(prefix, exe):
    """Get Quotes in EXE, run in PREFIX, brings a row for each of the box's
    own symbols, in one request to the sample server."""
    wanted = default_symbols(prefix)
    before = len(requests_seen())
    symbols = press_get_quotes(prefix, exe)
    if not wanted or symbols != wanted:
        fail("Get Quotes in %s brought the rows %s, not %s" % (exe, symbols, wanted))
    seen = len(requests_seen()) - before
    if seen != 1:
        fail("the server saw %d requests for one press, not 1" % seen)
