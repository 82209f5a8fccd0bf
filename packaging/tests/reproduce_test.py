#!/usr/bin/env python3
"""A second release build of the same sources, at another path and in
another build folder, gives the same tickwell.exe and zip, byte for byte.

The second build is of a fresh clone at this build's commit when the
sources are a git checkout with nothing changed (as in CI), its time then
the commit's as the first's (or the first's SOURCE_DATE_EPOCH, when that
was given another); otherwise (sources being edited, or no git) of
a copy of the working tree, given this build's SOURCE_DATE_EPOCH, which is
said.  Only the exe and the zip are built (the package_zip target); the
installer differs from build to build anyway (README.md says how).
Reads the build's packaging/pack.conf (TICKWELL_BUILD).
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import release_wine as wine
from release_wine import step, fail, read


def git(*args, **kwargs):
    return subprocess.run(["git", "-C", wine.SOURCE] + list(args), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, **kwargs)


def second_sources(where, env):
    """Puts the sources at WHERE; sets SOURCE_DATE_EPOCH in ENV to this
    build's when they are a copy, or when this build was given a time other
    than the commit's."""
    head = git("rev-parse", "HEAD")
    changed = git("status", "--porcelain", "--untracked-files=normal")
    if head.returncode == 0 and changed.returncode == 0 and not changed.stdout.strip():
        commit = head.stdout.decode().strip()
        print("a fresh clone of commit %s" % commit)
        subprocess.run(["git", "clone", "--quiet", "--no-checkout", wine.SOURCE, where], check=True)
        subprocess.run(["git", "-C", where, "checkout", "--quiet", commit], check=True)
        epoch = wine.conf()["SOURCE_DATE_EPOCH"]
        if git("log", "-1", "--format=%ct").stdout.decode().strip() != epoch:
            print("this build was given SOURCE_DATE_EPOCH=%s, not the commit's time: so is the second" % epoch)
            env["SOURCE_DATE_EPOCH"] = epoch
        return
    print("the sources are not a git checkout with nothing changed: a copy of the working tree, "
          "dated SOURCE_DATE_EPOCH=%s as this build is" % wine.conf()["SOURCE_DATE_EPOCH"])
    env["SOURCE_DATE_EPOCH"] = wine.conf()["SOURCE_DATE_EPOCH"]
    listed = git("ls-files", "-z", "--cached", "--others", "--exclude-standard")
    if listed.returncode == 0:
        for name in listed.stdout.decode().split("\0"):
            if name and os.path.isfile(os.path.join(wine.SOURCE, name)):
                os.makedirs(os.path.dirname(os.path.join(where, name)), exist_ok=True)
                shutil.copy2(os.path.join(wine.SOURCE, name), os.path.join(where, name))
    else:
        shutil.copytree(wine.SOURCE, where, ignore=shutil.ignore_patterns("build"))


def main():
    conf = wine.conf()
    top = os.path.join(wine.BUILD, "second-build")
    shutil.rmtree(top, ignore_errors=True)
    sources, build = os.path.join(top, "sources"), os.path.join(top, "elsewhere")
    env = dict(os.environ, QUOTE_HOST=wine.QUOTE_HOST, QUOTE_HTTPS=os.environ["TICKWELL_QUOTE_HTTPS"])
    env.pop("SOURCE_DATE_EPOCH", None)
    step("the sources at %s" % sources)
    second_sources(sources, env)

    step("the exe and the zip built again, in %s" % build)
    began = time.monotonic()
    for command in (["cmake", "-S", sources, "-B", build, "--preset", "release"],
                    ["cmake", "--build", build, "--target", "package_zip"]):
        if subprocess.run(command, env=env, stdout=subprocess.DEVNULL).returncode != 0:
            fail("the second build failed: %s" % " ".join(command))
    print("built in %.1f s" % (time.monotonic() - began))

    step("the same bytes")
    again = wine.conf(build)
    pairs = [(conf["PROGRAM"], again["PROGRAM"]),
             (os.path.join(conf["PACKAGES"], conf["NAME"] + ".zip"),
              os.path.join(again["PACKAGES"], again["NAME"] + ".zip"))]
    for first, second in pairs:
        if read(first) != read(second):
            fail("%s and %s differ" % (first, second))
        print("%s: the same %d bytes" % (os.path.basename(first), len(read(first))))
    shutil.rmtree(top)


if __name__ == "__main__":
    main()
