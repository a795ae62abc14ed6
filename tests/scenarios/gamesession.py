"""A scripted session of the game driven one line at a time, for the scenarios that decide
their next step from the answers (`pelotrix run -`: queries answer with one JSON line)."""
import json
import subprocess
import sys


class Game:
    def __init__(self, program, data, seed, now=None):
        args = [program, "run", "-", "--data-dir", data, "--seed", str(seed)]
        if now is not None:
            args += ["--now", now]
        self._process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def act(self, line):
        self._process.stdin.write(line + "\n")
        self._process.stdin.flush()

    def query(self, line):
        self.act(line)
        answer = self._process.stdout.readline()
        if not answer:
            print("FAIL the session ended at: " + line)
            sys.exit(1)
        return json.loads(answer)

    def active(self, name):
        return self.query("active " + name)["active"]

    def flag(self, key):
        """The decoded value of a stored boxed value (a bool or a count), None when absent."""
        answer = self.query("print " + key)
        return None if answer.get("absent") else answer["decoded"]["m_value"]

    def quit(self):
        self.act("quit")
        self._process.wait()


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, what, condition):
        if not condition:
            self.failures.append(what)
            print("FAIL " + what)

    def finish(self, passed_line=None):
        if self.failures:
            sys.exit(1)
        if passed_line:
            print(passed_line)
        sys.exit(0)
