#!/usr/bin/env python3
"""The emulated chip's far side and the hand on its plug, for the virtual-machine test.

    far_side.py RUN_DIR SERVO_TERMINAL

Makes a pseudo-terminal for QEMU's chip (its name goes to RUN_DIR/chip-terminal, after that of a
second chip's, RUN_DIR/talker-terminal, which talks on its own) and carries the
bytes between it and the simulated servo's terminal, giving the servo's terminal the line that the
guest's driver set on the chip, so that the servo hears noise when the line is wrong. It logs what
the chip sent (RUN_DIR/far-side.log), and it carries out the guest's requests, which come as files
RUN_DIR/shared/requests/N.req and are answered in N.done ("ok ..." or "failed: ..."):

    unplug | plug [PORT]          the chip, through QEMU's machine protocol (RUN_DIR/qmp.sock),
                                  at that port of the USB controller when one is named
    plug-talker PORT | unplug-talker
                                  a second chip, whose far side talks on its own
    cut-on write|defaults         cuts the line and unplugs the chip as soon as the next packet of
                                  that command has gone to the servo
    mark NAME                     remembers where QEMU's trace and the chip's bytes are now
    line-before-data NAME         checks QEMU's trace since the mark: the chip had 9600 baud, 8 data
                                  bits, even parity, 2 stop bits and no flow control before the
                                  first byte that went out to it
    frames-since NAME             how many channel frames reached the servo since the mark

It ends when QEMU has ended (RUN_DIR/qemu.pid is gone or the process is).
"""

import json
import os
import re
import select
import socket
import sys
import termios
import time
import tty

run_dir, servo_terminal = sys.argv[1], sys.argv[2]
requests = os.path.join(run_dir, "shared", "requests")
trace_path = os.path.join(run_dir, "qemu-trace.log")
log = open(os.path.join(run_dir, "far-side.log"), "w", buffering=1)

# The packets go bit-reversed: header 0xF9 and the command bytes as the chip carries them.
SERVO_CHIP_SERIAL = "SERVO001"
TALKER_CHIP_SERIAL = "TALKER01"
PACKET_HEADER = 0x9F
PACKET_SIZE = 17
COMMANDS = {"write": 0xB0, "defaults": 0xBA}
FRAME_HEADER = 0x0F
FRAME_SIZE = 25


def note(text):
    log.write("%.3f %s\n" % (time.monotonic(), text))


def raw(fd):
    tty.setraw(fd)
    attributes = termios.tcgetattr(fd)
    attributes[2] |= termios.CLOCAL | termios.CREAD
    termios.tcsetattr(fd, termios.TCSANOW, attributes)


chip_master, chip_slave = os.openpty()
raw(chip_slave)
servo = os.open(servo_terminal, os.O_RDWR | os.O_NOCTTY)
raw(servo)
# A second chip's far side: a device that is not the adapter and talks on its own, as a GPS
# receiver does, and never answers a servo.
talker_master, talker_slave = os.openpty()
raw(talker_slave)
os.set_blocking(talker_master, False)
with open(os.path.join(run_dir, "talker-terminal"), "w") as out:
    out.write(os.ttyname(talker_slave) + "\n")
with open(os.path.join(run_dir, "chip-terminal"), "w") as out:
    out.write(os.ttyname(chip_slave) + "\n")
TALK = b"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"

LINE_FLAGS = termios.CSIZE | termios.PARENB | termios.PARODD | termios.CSTOPB | termios.CRTSCTS


def copy_line():
    """Gives the servo's terminal the speed and character format that QEMU set on the chip's."""
    chip = termios.tcgetattr(chip_slave)
    mine = termios.tcgetattr(servo)
    wanted = mine[:]
    wanted[2] = (mine[2] & ~LINE_FLAGS) | (chip[2] & LINE_FLAGS)
    wanted[4], wanted[5] = chip[4], chip[5]
    if wanted != mine:
        termios.tcsetattr(servo, termios.TCSANOW, wanted)


def monitor(command, **arguments):
    """Runs a command of QEMU's machine protocol; its error's text, or "" when it succeeded."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.settimeout(10)
        s.connect(os.path.join(run_dir, "qmp.sock"))
        replies = s.makefile("r")
        json.loads(replies.readline())  # the greeting
        answer = ""
        for execute, given in (("qmp_capabilities", {}), (command, arguments)):
            s.sendall(json.dumps({"execute": execute, "arguments": given}).encode() + b"\n")
            while True:
                reply = json.loads(replies.readline())
                if "return" in reply:
                    break
                if "error" in reply:
                    answer = reply["error"].get("desc", str(reply["error"]))
                    break
    note("monitor: %s %s -> %r" % (command, arguments, answer))
    return answer


def unplug():
    return monitor("device_del", id="adapter")


def plug(port=None):
    where = {"port": port} if port else {}
    return monitor("device_add", driver="usb-serial", id="adapter", bus="xhci.0", chardev="chip",
                   serial=SERVO_CHIP_SERIAL, **where)


def plug_talker(port):
    return monitor("device_add", driver="usb-serial", id="talker", bus="xhci.0", chardev="talker",
                   serial=TALKER_CHIP_SERIAL, port=port)


received = bytearray()  # everything the chip sent, as the servo got it
cut = False  # the line is cut: nothing goes either way
cut_on = None  # the command byte of the packet after which the line is cut
cut_from = 0  # where in `received` the packet is looked for
marks = {}


def trace_size():
    try:
        return os.path.getsize(trace_path)
    except OSError:
        return 0


def line_before_data(name):
    """The line that QEMU's trace shows when the first byte after the mark went out."""
    with open(trace_path, errors="replace") as trace:
        trace.seek(marks[name][0])
        lines = trace.read().splitlines()
    baud = data = flow = None
    for line in lines:
        if "usb_serial_set_baud" in line:
            baud = re.search(r"baud rate (\d+)", line)
            baud = baud and int(baud.group(1))
        elif "usb_serial_set_data" in line:
            found = re.search(r"parity (\S+), data bits (\d+), stop bits (\d+)", line)
            data = found and (found.group(1).rstrip(","), int(found.group(2)), int(found.group(3)))
        elif "usb_serial_set_flow_control" in line:
            found = re.search(r"flow control (\d+)", line)
            flow = found and int(found.group(1))
        elif "usb_xhci_xfer_start" in line and re.search(r"epid 4\b", line):
            seen = "baud %s, data %s, flow control %s" % (baud, data, flow)
            if baud == 9600 and data == ("E", 8, 2) and flow in (None, 0):
                return "ok " + seen
            return "failed: the first byte went out with " + seen
    return "failed: no byte went out to the chip since the mark"


def frames_since(name):
    data = bytes(received[marks[name][1]:])
    frames = 0
    at = data.find(bytes([FRAME_HEADER]))
    while at >= 0 and at + FRAME_SIZE <= len(data):
        frames += 1
        at = data.find(bytes([FRAME_HEADER]), at + FRAME_SIZE)
    return "ok %d" % frames


def serve(request):
    global cut, cut_on, cut_from
    words = request.split()
    if not words:
        return "failed: empty request"
    if words[0] == "unplug":
        answer = unplug()
        return "ok" if answer == "" else "failed: " + answer
    if words[0] == "plug" and len(words) <= 2:
        cut = False
        answer = plug(*words[1:])
        return "ok" if answer == "" else "failed: " + answer
    if words[0] == "plug-talker" and len(words) == 2:
        answer = plug_talker(words[1])
        return "ok" if answer == "" else "failed: " + answer
    if words[0] == "unplug-talker":
        answer = monitor("device_del", id="talker")
        return "ok" if answer == "" else "failed: " + answer
    if words[0] == "cut-on" and len(words) == 2 and words[1] in COMMANDS:
        cut_on = COMMANDS[words[1]]
        cut_from = len(received)
        return "ok"
    if words[0] == "mark" and len(words) == 2:
        marks[words[1]] = (trace_size(), len(received))
        return "ok"
    if words[0] == "line-before-data" and len(words) == 2 and words[1] in marks:
        return line_before_data(words[1])
    if words[0] == "frames-since" and len(words) == 2 and words[1] in marks:
        return frames_since(words[1])
    return "failed: unknown request " + request


def packet_sent(command):
    """Whether a whole packet with that command byte is in what came since cut_from."""
    data = received[cut_from:]
    at = data.find(bytes([PACKET_HEADER]))
    while at >= 0 and at + PACKET_SIZE <= len(data):
        if data[at + 15] == command:
            return True
        at = data.find(bytes([PACKET_HEADER]), at + 1)
    return False


def qemu_running():
    try:
        with open(os.path.join(run_dir, "qemu.pid")) as f:
            pid = int(f.read().strip())
        os.kill(pid, 0)
        return True
    except (OSError, ValueError):
        return not os.path.exists(os.path.join(run_dir, "qemu.ended"))


os.makedirs(requests, exist_ok=True)
answered = set()
started = time.monotonic()
talked = 0.0
while True:
    ready, _, _ = select.select([chip_master, servo, talker_master], [], [], 0.02)
    if talker_master in ready:
        try:
            os.read(talker_master, 4096)  # what a program sends to the talker goes nowhere
        except OSError:
            pass
    if time.monotonic() - talked >= 0.1:
        talked = time.monotonic()
        try:
            os.write(talker_master, TALK)
        except OSError:
            pass  # nobody reads while the talker is unplugged
    if chip_master in ready:
        try:
            data = os.read(chip_master, 4096)
        except OSError:
            data = b""
        if data and not cut:
            copy_line()
            received += data
            note("chip %s" % data.hex())
            os.write(servo, data)
            if cut_on is not None and packet_sent(cut_on):
                cut, cut_on = True, None
                note("cut: %s" % unplug())
    if servo in ready:
        data = os.read(servo, 4096)
        if data and not cut:
            os.write(chip_master, data)
            note("servo %s" % data.hex())
    for name in sorted(os.listdir(requests)):
        if name.endswith(".req") and name not in answered:
            answered.add(name)
            with open(os.path.join(requests, name)) as f:
                request = f.read().strip()
            try:
                answer = serve(request)
            except Exception as error:  # the guest hears of it and says which step failed
                answer = "failed: %s: %s" % (request, error)
            note("request %s: %s -> %s" % (name, request, answer))
            done = os.path.join(requests, name[:-4] + ".done")
            with open(done + ".new", "w") as f:
                f.write(answer + "\n")
            os.rename(done + ".new", done)
    if time.monotonic() - started > 5 and not qemu_running():
        break
