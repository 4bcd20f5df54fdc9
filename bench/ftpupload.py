#!/usr/bin/python3
# The lower bound of the upload benchmark: Python's ftplib storing files over one
# connection, in binary, each into the folder named beside it. Standard input holds the
# user, the password, then one "remote folder<TAB>local file" a line; the one line
# printed is the seconds from connecting to the last file stored.
import ftplib
import sys
import time

host, port = sys.argv[1].rsplit(":", 1)
user = sys.stdin.readline().rstrip("\n")
password = sys.stdin.readline().rstrip("\n")
files = [line.rstrip("\n").split("\t", 1) for line in sys.stdin if line.strip()]

start = time.monotonic()
ftp = ftplib.FTP()
ftp.connect(host, int(port))
ftp.login(user, password)
folder = None
for remote, local in files:
    if remote != folder:
        ftp.cwd(remote)
        folder = remote
    name = local.rsplit("/", 1)[-1]
    with open(local, "rb") as f:
        ftp.storbinary("STOR " + name, f)
elapsed = time.monotonic() - start
ftp.quit()
print(elapsed)
