"""Runs render_child.py over a list of renders with one build, each render held to a time limit
and the child to a memory cap, and tells how each render ended: drawn, refused, crashed (the
child died in it) or timed out (killed at the limit). After a crash or a time-out a new child
takes the renders that are left."""
import json
import os
import select
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

CHILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "render_child.py")


@dataclass
class Render:
    status: str  # "drawn", "refused", "crashed" or "timed out"
    seconds: float = 0.0
    peak_kb: int = 0
    width: int = 0
    height: int = 0
    stride: int = 0
    detail: str = ""  # how a crashed child ended


def _ended(child):
    code = child.wait()
    if code < 0:
        return "signal %s" % signal.Signals(-code).name
    return "exit %d" % code


def run(library, jobs, timeout, cap_mb, log):
    """A Render for each job (document, dpi, output file), in order; stderr goes to log."""
    done = []
    while len(done) < len(jobs):
        rest = jobs[len(done):]
        args = [sys.executable, CHILD, library, str(cap_mb)] + [str(v) for job in rest for v in job]
        child = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=log)
        pending = b""
        deadline = time.monotonic() + timeout
        while len(done) < len(jobs):
            if b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                done.append(Render(**json.loads(line)))
                deadline = time.monotonic() + timeout
                continue
            ready, _, _ = select.select([child.stdout], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                child.kill()
                child.wait()
                done.append(Render("timed out", seconds=timeout))
                break
            chunk = os.read(child.stdout.fileno(), 65536)
            if not chunk:
                done.append(Render("crashed", detail=_ended(child)))
                break
            pending += chunk
        child.stdout.close()
        child.wait()
    return done
