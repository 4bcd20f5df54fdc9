#!/usr/bin/python3
# A real FTP server on loopback for the upload tests, on pyftpdlib. The user name and
# the password come on standard input (one line each), so they never appear on a command
# line; the port the server listens on is printed as the first line of standard output.
#
# The options give the faults the tests need: folders with fewer rights, a disk that
# fills up, a server that dies in the middle of a file, a server without SIZE, a slow line,
# a server that keeps less of each file than it confirms, a server that stops answering,
# a server that takes an upload a byte at a time or drips its replies once the user is
# logged in. The names of the commands received can go to a log file.
import argparse
import errno
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.handlers import asynchat
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--perm", action="append", default=[],
                    help="FOLDER=RIGHTS: other rights below a folder of the root (pyftpdlib letters)")
parser.add_argument("--quota", type=int, default=-1, help="bytes of file data the disk takes before it is full")
parser.add_argument("--die-after", type=int, default=-1, help="end the server once it has received this many bytes")
parser.add_argument("--no-size", action="store_true", help="answer SIZE as not implemented")
parser.add_argument("--no-mlsd", action="store_true", help="answer MLSD as not implemented")
parser.add_argument("--throttle", type=int, default=-1, help="bytes a second the server reads of an upload")
parser.add_argument("--store-short", action="store_true", help="keep each stored file one byte short, and confirm it")
parser.add_argument("--silent-after", type=int, default=-1,
                    help="stop answering anything, connections kept open, once this many bytes arrived")
parser.add_argument("--drip-data", type=float, default=-1,
                    help="take one byte of an upload every this many seconds")
parser.add_argument("--drip-replies", type=float, default=-1,
                    help="once logged in, send each reply a byte every this many seconds")
parser.add_argument("--max-connections", type=int, default=0,
                    help="control connections at once the server takes (0: any number)")
parser.add_argument("--command-log", default="", help="file that gets the name of each command received")
args = parser.parse_args()

user = sys.stdin.readline().rstrip("\n")
password = sys.stdin.readline().rstrip("\n")

received = 0


class CountingFile:
    def __init__(self, inner):
        self.inner = inner

    def write(self, data):
        global received
        if args.quota >= 0 and received + len(data) > args.quota:
            raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
        received += len(data)
        self.inner.write(data)
        if args.die_after >= 0 and received >= args.die_after:
            self.inner.flush()
            os._exit(3)
        if args.silent_after >= 0 and received >= args.silent_after:
            threading.Event().wait()  # the whole server hangs until the test ends it: no reply, no byte read
        return len(data)

    def close(self):
        if args.store_short:
            self.inner.flush()
            size = os.fstat(self.inner.fileno()).st_size
            if size > 0:
                os.ftruncate(self.inner.fileno(), size - 1)
        return self.inner.close()

    def __getattr__(self, name):
        return getattr(self.inner, name)


class LimitedFS(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        return CountingFile(f) if "w" in mode or "a" in mode else f


class DripDTPHandler(ThrottledDTPHandler):
    # One byte read, then the data channel sleeps: what arrives is exactly the pace asked.
    def recv(self, buffer_size):
        chunk = DTPHandler.recv(self, 1)
        if chunk:
            def wake():
                self.sleeping = False
                self.add_channel(events=self.ioloop.READ)

            self.del_channel()
            self.sleeping = True
            self._cancel_throttler()
            self._throttler = self.ioloop.call_later(args.drip_data, wake, _errback=self.handle_error)
        return chunk


class Handler(FTPHandler):
    abstracted_fs = LimitedFS
    drip_at = 0.0

    def pre_process_command(self, line, cmd, arg):
        if args.command_log:
            with open(args.command_log, "a") as log:
                log.write(cmd + "\n")
        return super().pre_process_command(line, cmd, arg)

    def push(self, s):
        if args.drip_replies <= 0 or not self.authenticated:
            return super().push(s)
        # Each byte on its own, at the pace asked, after those already under way.
        for byte in s.encode("utf8"):
            self.drip_at = max(self.drip_at, time.monotonic()) + args.drip_replies
            self.ioloop.call_later(self.drip_at - time.monotonic(),
                                   lambda b=bytes([byte]): asynchat.async_chat.push(self, b),
                                   _errback=self.handle_error)

    def ftp_SIZE(self, path):
        if args.no_size:
            self.respond("502 Command not implemented.")
            return
        return super().ftp_SIZE(path)

    def ftp_MLSD(self, path):
        if args.no_mlsd:
            self.respond("502 Command not implemented.")
            return
        return super().ftp_MLSD(path)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, args.root, perm="elradfmwMT")
for rule in args.perm:
    folder, rights = rule.split("=", 1)
    authorizer.override_perm(user, os.path.join(args.root, folder), rights, recursive=True)
Handler.authorizer = authorizer
if args.drip_data > 0:
    Handler.dtp_handler = DripDTPHandler
elif args.throttle > 0:
    ThrottledDTPHandler.read_limit = args.throttle
    Handler.dtp_handler = ThrottledDTPHandler
Handler.banner = "test server ready"
Handler.auth_failed_timeout = 0.1  # a refused login answers at once

server = FTPServer(("127.0.0.1", 0), Handler)
if args.max_connections > 0:
    server.max_cons_per_ip = args.max_connections
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
