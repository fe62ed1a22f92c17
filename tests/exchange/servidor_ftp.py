"""The FTP server of the tests: pyftpdlib on 127.0.0.1.

    servidor_ftp.py ROOT USER PASSWORD [sem-mlsd] [login FOLDER] [tls CERT KEY]

Serves the folder ROOT to USER with PASSWORD (read and write), active and
passive; with "sem-mlsd", as an older server that does not know MLSD; with
"login", as a server that does not lock the account into its own folder:
the session starts in ROOT/FOLDER, and "/" stays ROOT; with
"tls", explicit TLS required on the control and data connections, with the
certificate and key given (PEM). Prints its port on the first line and ends
when its standard input closes.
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
    opcoes = sys.argv[4:]
    handler = FTPHandler
    if "tls" in opcoes:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class DTPSeguro(TLS_DTPHandler):
            # libcurl opens the data channel's handshake before it sends
            # the command; pyftpdlib would take the bytes for a hang-up
            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

        i = opcoes.index("tls")
        handler = TLS_FTPHandler
        handler.dtp_handler = DTPSeguro
        handler.certfile, handler.keyfile = opcoes[i + 1], opcoes[i + 2]
        handler.tls_control_required = True
        handler.tls_data_required = True
    handler.authorizer = autorizador
    handler.permit_foreign_addresses = True
    handler.passive_ports = None
    if "login" in opcoes:
        inicio = "/" + opcoes[opcoes.index("login") + 1].strip("/")
        base = handler

        class ContaSolta(base):
            def on_login(self, username):
                super().on_login(username)
                self.fs.cwd = inicio

        handler = ContaSolta
    if "sem-mlsd" in opcoes:
        handler.proto_cmds = {k: v for k, v in handler.proto_cmds.items() if k != "MLSD"}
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
