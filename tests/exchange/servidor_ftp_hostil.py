"""An FTP server of the tests that misbehaves on purpose, on 127.0.0.1.

    servidor_ftp_hostil.py ROOT MODE

Serves the files of ROOT (any user and password, passive PASV or active
PORT) and misbehaves as MODE says:
  421            answers the greeting with 421 and closes
  421-arquivo    answers a download with 421 and closes
  mudo           takes the connection and never says a word
  cala           logs in, then never answers a download or a listing
  para-no-meio   sends the first 1000 bytes of a download, then stands still
  cala-no-fim    takes an upload whole, then never answers on that connection
  451            answers a listing or a download with 451
  so-tls         answers USER with 550, as a server that wants TLS first
Prints its port on the first line and ends when its standard input closes.
"""
import os
import socket
import sys
import threading


def main():
    raiz, modo = sys.argv[1], sys.argv[2]
    escuta = socket.socket()
    escuta.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    escuta.bind(("127.0.0.1", 0))
    escuta.listen(8)
    print(escuta.getsockname()[1], flush=True)
    abertos = []

    def atende(c):
        abertos.append(c)
        f = c.makefile("rb")

        def diz(t):
            c.sendall((t + "\r\n").encode())

        if modo == "mudo":
            return
        if modo == "421":
            diz("421 Too many connections, closing control connection")
            c.close()
            return
        diz("220 pronto")
        dados = None
        passivo = None
        try:
            for linha in f:
                partes = linha.decode(errors="replace").strip().split(" ", 1)
                cmd, arg = partes[0].upper(), (partes[1] if len(partes) > 1 else "")
                if cmd == "USER":
                    if modo == "so-tls":
                        diz("550 SSL/TLS required on the control channel.")
                        continue
                    diz("331 senha")
                elif cmd == "PASS":
                    diz("230 entrou")
                elif cmd == "PWD":
                    diz('257 "/"')
                elif cmd in ("CWD", "TYPE"):
                    diz("250 ok" if cmd == "CWD" else "200 ok")
                elif cmd == "PASV":
                    passivo = socket.socket()
                    passivo.bind(("127.0.0.1", 0))
                    passivo.listen(1)
                    p = passivo.getsockname()[1]
                    diz("227 Entering Passive Mode (127,0,0,1,%d,%d)" % (p // 256, p % 256))
                elif cmd == "PORT":
                    n = arg.split(",")
                    dados = (".".join(n[:4]), int(n[4]) * 256 + int(n[5]))
                    diz("200 ok")
                elif cmd == "SIZE":
                    caminho = os.path.join(raiz, os.path.basename(arg))
                    diz("213 %d" % os.path.getsize(caminho) if os.path.isfile(caminho) else "550 nao")
                elif cmd == "STOR":
                    if passivo is not None:
                        d, _ = passivo.accept()
                    else:
                        d = socket.create_connection(dados)
                    diz("150 abrindo")
                    while d.recv(65536):
                        pass
                    d.close()
                    if modo == "cala-no-fim":
                        for _ in f:
                            pass
                        return
                    diz("226 feito")
                elif cmd in ("DELE", "RNFR", "RNTO"):
                    diz("350 ok" if cmd == "RNFR" else "250 ok")
                elif cmd in ("RETR", "NLST", "LIST", "MLSD") and modo == "451":
                    diz("451 Requested action aborted: local error in processing")
                elif cmd in ("RETR", "NLST", "LIST", "MLSD"):
                    if cmd == "RETR" and modo == "421-arquivo":
                        diz("421 Service not available, closing control connection")
                        c.close()
                        return
                    if modo == "cala":
                        continue
                    if passivo is not None:
                        d, _ = passivo.accept()
                    else:
                        d = socket.create_connection(dados)
                    abertos.append(d)
                    diz("150 abrindo")
                    if cmd == "RETR":
                        with open(os.path.join(raiz, os.path.basename(arg)), "rb") as a:
                            conteudo = a.read()
                        if modo == "para-no-meio":
                            d.sendall(conteudo[:1000])
                            continue
                        d.sendall(conteudo)
                    else:
                        d.sendall("".join(n + "\r\n" for n in sorted(os.listdir(raiz))).encode())
                    d.close()
                    diz("226 feito")
                elif cmd == "QUIT":
                    diz("221 tchau")
                    break
                else:
                    diz("502 nao")
        except OSError:
            pass

    def aceita():
        while True:
            try:
                c, _ = escuta.accept()
            except OSError:
                return
            threading.Thread(target=atende, args=(c,), daemon=True).start()

    threading.Thread(target=aceita, daemon=True).start()
    sys.stdin.read()
    for s in abertos:
        try:
            s.close()
        except OSError:
            pass


if __name__ == "__main__":
    main()
