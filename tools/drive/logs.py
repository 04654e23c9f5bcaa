"""What in a console counts as a fault: the client's caught errors and missing resources, and the
server's failed requests and dropped connections."""
import re

# The client's engine writes "ERROR in <where>: ..." for a caught exception and "missing <kind>: <name>"
# for a picture, sound, font, layout, file or animation asked for and not found.
CLIENT = re.compile(r"^(ERROR in |missing [^:]+: )")
# The server names a failed call or a connection it had to drop.
SERVER = re.compile(r"failed: |dropping it|no handler for|could not be (delivered|credited)|^cardduel-server: (?!HTTP)")


def problems(console, server=False):
    pattern = SERVER if server else CLIENT
    return [line for line in console.splitlines() if pattern.search(line)]
