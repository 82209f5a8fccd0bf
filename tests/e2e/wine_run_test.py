#!/usr/bin/env python3
"""Tests of tools/wine-run's prefixes: their displays, and a step that fails.

    wine_run_test.py displays WINE_RUN FOLDER
    wine_run_test.py failed_step WINE_RUN FOLDER

displays: starts a lasting program through WINE_RUN in each of eight
prefixes in FOLDER (TICKWELL_WINEPREFIX FOLDER/0 to FOLDER/7) all at once,
with no $DISPLAY, as CTest starts several prefixes' first tests together,
so that their wineservers and displays start together and last until
their stops.  The prefixes are made on first use and kept: FOLDER/0 by
WINE_RUN --prepare, the others as copies of it whose files are hard links
to its own, but for the registry files, which Wine writes in place (eight
prefixes in the disk room of one, about 700 MB).  Then asks a program in
each prefix which display and
Xauthority file it was given, and checks that the eight displays are
distinct; that each answers a client holding its file (with a screen of
WINE_SCREEN's size) and refuses one holding the next prefix's, whose
cookie is another; and, stopping the prefixes one at a time with WINE_RUN
--stop, that each display goes with its own prefix's stop and the display
of every prefix not yet stopped still answers.

failed_step: WINE_RUN --prepare, for a prefix whose folder cannot be made
and for FOLDER/0 with its drive C moved away (put back after), must fail
and say so: the step that failed and, for a step of Wine's, a log that is
there.

Exits 0 when all that holds, else 1 with what did not.
"""

import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

PREFIXES = 8
GONE_SECONDS = 10    # for a stopped prefix's display to end
READY_SECONDS = 120  # for eight prefixes' programs to start on two loaded cores
READY = "ready"      # what each lasting program says once it runs


def environment(prefix):
    env = dict(os.environ, TICKWELL_WINEPREFIX=prefix)
    for name in ("DISPLAY", "XAUTHORITY", "TICKWELL_WINE_DPI"):
        env.pop(name, None)
    return env


def run_in_each(wine_run, prefixes, *args):
    """Runs WINE_RUN ARGS in every prefix at once; returns each one's
    status, output and error output."""
    runs = [subprocess.Popen([wine_run] + list(args), env=environment(prefix),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            for prefix in prefixes]
    outputs = [run.communicate() for run in runs]
    return [(run.returncode,) + output for run, output in zip(runs, outputs)]


def seen_by_programs(wine_run, prefixes):
    """The DISPLAY and XAUTHORITY a program run in each prefix is given."""
    seen = []
    for prefix, (status, output, errors) in zip(prefixes, run_in_each(wine_run, prefixes, "/usr/bin/env")):
        if status != 0:
            sys.exit("a program in %s did not run (status %d): %s" % (prefix, status, errors))
        names = dict(line.split("=", 1) for line in output.splitlines() if "=" in line)
        seen.append((names.get("DISPLAY", ""), names.get("XAUTHORITY", "")))
    return seen


def screen_size(wine_run):
    """WINE_SCREEN's width and height, "WIDTHxHEIGHT", as
    wine_display.sh beside WINE_RUN sets it."""
    script = os.path.join(os.path.dirname(os.path.realpath(wine_run)), "wine_display.sh")
    ran = subprocess.run(["bash", "-c", '. "$1" && echo "$WINE_SCREEN"', "screen", script],
                         stdout=subprocess.PIPE, text=True, check=True)
    return "x".join(ran.stdout.strip().split("x")[:2])


def geometry(display, xauthority):
    """The display's screen as "WIDTHxHEIGHT", or None when it does not
    answer a client holding XAUTHORITY's cookie."""
    env = dict(os.environ, DISPLAY=display, XAUTHORITY=xauthority)
    ran = subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if ran.returncode != 0:
        return None
    return "x".join(ran.stdout.split())


def keep_running(wine_run, prefix, errors):
    """Starts a program in PREFIX that lasts until the prefix's stop (Wine's
    own command prompt, waiting for its input), so that the prefix's
    wineserver, and with it its display, does not end on its own first (a
    wineserver ends a few seconds after its last program).  It says READY
    on its output once it runs; its error output goes to the file ERRORS."""
    cmd = os.path.join(prefix, "drive_c", "windows", "system32", "cmd.exe")
    return subprocess.Popen([wine_run, cmd, "/k", "echo", READY], env=environment(prefix),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=errors)


def said_ready(program, deadline):
    """Has PROGRAM said READY before the time.monotonic() DEADLINE?"""
    heard = b""
    while READY.encode() not in heard:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([program.stdout], [], [], left)[0]:
            return False
        more = os.read(program.stdout.fileno(), 4096)
        if not more:   # it ended
            return False
        heard += more
    return True


def link_unless_registry(source, target):
    """A prefix's file into its copy: a hard link, or for a registry file,
    which Wine rewrites in place, a copy of its own."""
    if source.endswith(".reg"):
        shutil.copy2(source, target)
    else:
        os.link(source, target)


def made_by(prefix):
    """What wine-run wrote into PREFIX's state when it made it, or None."""
    try:
        with open(prefix + ".run/prefix-made") as made:
            return made.read()
    except OSError:
        return None


def make_prefixes(wine_run, prefixes, faults):
    """Makes the first of PREFIXES with WINE_RUN --prepare, if it is not
    made, and each other one not made as the first was a copy of it;
    leaves them stopped.  Returns False, with a fault, when the first could
    not be made."""
    first = prefixes[0]
    ran = subprocess.run([wine_run, "--prepare"], env=environment(first),
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    subprocess.run([wine_run, "--stop"], env=environment(first), check=True)
    if ran.returncode != 0:
        faults.append("wine-run --prepare in %s failed (status %d): %s" % (first, ran.returncode, ran.stderr))
        return False
    for prefix in prefixes[1:]:
        if made_by(prefix) == made_by(first) and os.path.isfile(os.path.join(prefix, "system.reg")):
            continue
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(prefix + ".run", ignore_errors=True)
        shutil.copytree(first, prefix, symlinks=True, copy_function=link_unless_registry)
        os.makedirs(prefix + ".run")
        shutil.copy(first + ".run/prefix-made", prefix + ".run/prefix-made")
    return True


def check_displays(wine_run, prefixes, faults):
    """Appends to FAULTS what does not hold of the prefixes' displays;
    leaves every prefix stopped."""
    programs = []
    if not make_prefixes(wine_run, prefixes, faults):
        return
    try:
        # The lasting programs start their wineservers, and so the
        # displays, together; and with those programs running, no
        # wineserver ends before its stop.
        errors = [tempfile.TemporaryFile() for _ in prefixes]
        programs = [keep_running(wine_run, prefix, error) for prefix, error in zip(prefixes, errors)]
        deadline = time.monotonic() + READY_SECONDS
        for prefix, program, error in zip(prefixes, programs, errors):
            if not said_ready(program, deadline):
                error.seek(0)
                faults.append("the program in %s did not start within %d s: %s"
                              % (prefix, READY_SECONDS, error.read().decode(errors="replace").strip()))
                return
        check_stops(wine_run, prefixes, programs, faults)
    finally:
        run_in_each(wine_run, prefixes, "--stop")
        for program in programs:
            program.stdin.close()
            program.wait()


def check_stops(wine_run, prefixes, programs, faults):
    """Appends to FAULTS what does not hold of the displays of the prefixes
    prepared, each running one of PROGRAMS, while they are stopped one at a
    time."""
    seen = seen_by_programs(wine_run, prefixes)
    screen = screen_size(wine_run)
    displays = [display for display, _ in seen]
    print("displays: " + " ".join(displays))
    if len(set(displays)) != len(prefixes) or "" in displays:
        faults.append("the prefixes do not each have a display of their own: %s" % displays)
        return
    for i, (display, xauthority) in enumerate(seen):
        if geometry(display, xauthority) != screen:
            faults.append("%s does not answer with its Xauthority as a %s screen" % (display, screen))
        neighbour = seen[(i + 1) % len(seen)][1]
        if geometry(display, neighbour) is not None:
            faults.append("%s answers with another prefix's Xauthority %s" % (display, neighbour))
    for i, prefix in enumerate(prefixes):
        subprocess.run([wine_run, "--stop"], env=environment(prefix), check=True)
        programs[i].wait()
        display, xauthority = seen[i]
        deadline = time.monotonic() + GONE_SECONDS
        while geometry(display, xauthority) is not None and time.monotonic() < deadline:
            time.sleep(0.1)
        if geometry(display, xauthority) is not None:
            faults.append("%s still answers %d s after its prefix's stop" % (display, GONE_SECONDS))
        for other, other_xauthority in seen[i + 1:]:
            if geometry(other, other_xauthority) is None:
                faults.append("%s is gone after the stop of %s's prefix, not its own" % (other, display))


def failed_prepare(wine_run, prefix, step, faults):
    """Runs WINE_RUN --prepare in PREFIX, which must fail with a message of
    wine-run's naming STEP; returns the message."""
    ran = subprocess.run([wine_run, "--prepare"], env=environment(prefix),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    said = [line for line in ran.stderr.splitlines() if line.startswith("wine-run: ") and step in line]
    if ran.returncode == 0 or not said:
        faults.append("--prepare in %s: status %d and no message naming %s; it said: %r"
                      % (prefix, ran.returncode, step, ran.stderr))
        return ""
    return said[-1]


def check_failed_steps(wine_run, folder, faults):
    """Appends to FAULTS each failing step of --prepare that is not told."""
    failed_prepare(wine_run, "/proc/no-such-prefix", "mkdir", faults)

    prefix = os.path.join(folder, "0")
    drive_c, away = os.path.join(prefix, "drive_c"), os.path.join(prefix, "drive_c.away")
    if os.path.isdir(away):   # left so by a run that was cut short
        os.rename(away, drive_c)
    subprocess.run([wine_run, "--prepare"], env=environment(prefix), check=True)
    subprocess.run([wine_run, "--stop"], env=environment(prefix), check=True)
    os.rename(drive_c, away)
    try:
        message = failed_prepare(wine_run, prefix, "wineboot", faults)
    finally:
        subprocess.run([wine_run, "--stop"], env=environment(prefix))
        os.rename(away, drive_c)
    log = re.search(r"\(see (\S+)\)$", message)
    if message and not (log and os.path.isfile(log.group(1))):
        faults.append("the message names no log that is there: %s" % message)


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("displays", "failed_step"):
        sys.exit(__doc__)
    wine_run, folder = sys.argv[2], os.path.abspath(sys.argv[3])
    faults = []
    if sys.argv[1] == "displays":
        check_displays(wine_run, [os.path.join(folder, str(i)) for i in range(PREFIXES)], faults)
    else:
        check_failed_steps(wine_run, folder, faults)
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
