"""The FTP server of the tests: pyftpdlib on 127.0.0.1.

    servidor_ftp.py ROOT USER PASSWORD [sem-mlsd]

Serves the folder ROOT to USER with PASSWORD (read and write), active and
passive; with "sem-mlsd", as an older server that does not know MLSD. Prints its port on the first line and ends when its standard input
closes.
"""
import logging
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    logging.disable(logging.CRITICAL)
    raiz, usuario, senha = sys.argv[1], sys.argv[2], sys.argv[3]
    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, senha, raiz, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = autorizador
    handler.permit_foreign_addresses = True
    handler.passive_ports = None
    if len(sys.argv) > 4 and sys.argv[4] == "sem-mlsd":
        handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}
    servidor = FTPServer(("127.0.0.1", 0), handler)
    print(servidor.address[1], flush=True)

    def espera_fim():
        sys.stdin.read()
        servidor.close_all()

    threading.Thread(target=espera_fim, daemon=True).start()
    try:
        servidor.serve_forever(timeout=0.2, blocking=True, handle_exit=False)
    except Exception:
        pass


if __name__ == "__main__":
    main()
