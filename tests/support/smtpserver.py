#!/usr/bin/env python3
"""A loopback SMTP server for the mail tests: stores every message it accepts as a JSON file
(envelope sender, recipients, data) in the folder given, refuses RCPT for addresses that start
with "weiger", and prints its port on the first line of its output once it listens."""
import asyncio
import json
import os
import sys

from aiosmtpd.smtp import SMTP


class Opslag:
    def __init__(self, map_):
        self.map = map_
        self.teller = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("weiger"):
            return "550 5.1.1 Ontvanger onbekend"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.teller += 1
        pad = os.path.join(self.map, "bericht-%03d.json" % self.teller)
        with open(pad + ".tmp", "w") as f:
            json.dump({"van": envelope.mail_from, "aan": envelope.rcpt_tos,
                       "data": envelope.original_content.decode("utf-8", "replace")}, f)
        os.rename(pad + ".tmp", pad)
        return "250 Message accepted"


async def main():
    loop = asyncio.get_running_loop()
    opslag = Opslag(sys.argv[1])
    server = await loop.create_server(lambda: SMTP(opslag, hostname="zelktest"), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
