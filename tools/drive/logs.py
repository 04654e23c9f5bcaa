"""What in a console counts as a fault: the client's caught errors and missing resources, and the
server's failed requests and dropped connections; and how a run that checks them ends."""
import re
import sys

# The client's engine writes "ERROR in <where>: ..." for a caught exception and "missing <kind>: <name>"
# for a picture, sound, font, layout, file or animation asked for and not found.
CLIENT = re.compile(r"^(ERROR in |missing [^:]+: )")
# The server names a failed call or a connection it had to drop.
SERVER = re.compile(r"failed: |dropping it|no handler for|could not be (delivered|credited)|^cardduel-server: (?!HTTP)")


def problems(console, server=False):
    pattern = SERVER if server else CLIENT
    return [line for line in console.splitlines() if pattern.search(line)]


def faults(label, console, server=False):
    """The console's faults, each line headed by where it was read."""
    return [f"{label}: {line}" for line in problems(console, server)]


def read_console(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def verdict(failures, passed):
    """Ends the run: the failures and exit status 1, or the line that tells what passed."""
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(passed)
