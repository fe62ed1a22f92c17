"""A Firebird 3 server of its own for the tests that share one office's data.

    servidor_firebird.py PASTA

Runs Debian's server program (/usr/sbin/firebird, package firebird3.0-server;
REPPELM_FIREBIRD_SERVIDOR names another) with its root in PASTA: its own
firebird.conf, security database, lock and temporary folders, and the data
folder PASTA/dados, listening on 127.0.0.1 on a free port. The SYSDBA
password is taken from the environment variable REPPELM_TESTE_SENHA_FB.
Never the system's service, never a fixed port.

Prints "PORTA <n>" once the server accepts connections (or "ERRO <text>" and
ends). Then reads commands from its standard input, one a line, answering
"ok" or "ERRO <text>":
    para      the server killed at once (a power cut for the clients)
    inicia    the server started again on the same port
    congela   the server stopped where it is (SIGSTOP): its machine still
              holds the connections, and nothing answers on them
    descongela  the server goes on from there (SIGCONT)
    vivo      whether the server program still runs: "ok", or "ERRO" with
              what it wrote before it ended (a crash)
    rele      a relay to the server on a port of its own, as a network
              between a workstation and the server: "ok <port>"
    corta     the relay's network stops: what is sent through it (a close
              included) is held, nothing is refused
    prende    the connections already made through the relay stop (what
              they send is held, as corta holds it), new ones go through
              (a switch or a firewall that lost those connections' way)
    religa    the relay's network goes on, what it held delivered
    desliga   the relay's port is a route gone: each connection to it is
              taken and closed at once, and those it had are closed
congela, corta and prende may take a time in milliseconds: undone by the
script itself once it has passed (descongela, religa), the answer given at once.
When its standard input closes (the test ended, or died) it kills the server
and ends.
"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

LIB = "/usr/lib/x86_64-linux-gnu/firebird/3.0"


def livre():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    porta = s.getsockname()[1]
    s.close()
    return porta


def aceita(porta):
    try:
        with socket.create_connection(("127.0.0.1", porta), timeout=0.5):
            return True
    except OSError:
        return False


def fecha(s):
    try:
        s.shutdown(socket.SHUT_RDWR)
    except OSError:
        pass


class Rele:
    """Each connection to its port goes on to the server's; while cut, what
    either side sends waits in the relay."""

    def __init__(self, destino):
        self.destino = destino
        self.aberto = threading.Event()
        self.aberto.set()
        self.desligado = False
        self.trava = threading.Lock()
        self.ligacoes = []  # (client, server, its own way on)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(64)
        self.porta = self.sock.getsockname()[1]
        threading.Thread(target=self.aceita, daemon=True).start()

    def aceita(self):
        while True:
            try:
                cliente, _ = self.sock.accept()
            except OSError:
                return
            threading.Thread(target=self.liga, args=(cliente,), daemon=True).start()

    def liga(self, cliente):
        if not self.desligado:
            self.aberto.wait()
        if self.desligado:
            fecha(cliente)
            cliente.close()
            return
        try:
            servidor = socket.create_connection(("127.0.0.1", self.destino))
        except OSError:
            cliente.close()
            return
        segue = threading.Event()
        segue.set()
        with self.trava:
            self.ligacoes.append((cliente, servidor, segue))
        for de, para in ((cliente, servidor), (servidor, cliente)):
            threading.Thread(target=self.copia, args=(de, para, segue), daemon=True).start()

    def copia(self, de, para, segue):
        try:
            while True:
                dados = de.recv(65536)
                self.aberto.wait()
                segue.wait()
                if not dados or self.desligado:
                    break
                para.sendall(dados)
        except OSError:
            pass
        for s in (de, para):
            fecha(s)

    def prende(self):
        with self.trava:
            for _, _, segue in self.ligacoes:
                segue.clear()

    def religa(self):
        with self.trava:
            for _, _, segue in self.ligacoes:
                segue.set()
        self.aberto.set()

    def desliga(self):
        self.desligado = True
        with self.trava:
            for cliente, servidor, segue in self.ligacoes:
                fecha(cliente)
                fecha(servidor)
                segue.set()
        self.aberto.set()


class Servidor:
    def __init__(self, pasta, senha):
        self.pasta = os.path.abspath(pasta)
        self.senha = senha
        self.programa = os.environ.get("REPPELM_FIREBIRD_SERVIDOR", "/usr/sbin/firebird")
        self.porta = 0
        self.proc = None
        self.env = dict(os.environ)
        self.env["FIREBIRD"] = self.pasta
        self.env["FIREBIRD_LOCK"] = os.path.join(self.pasta, "lock")
        self.env["FIREBIRD_TMP"] = os.path.join(self.pasta, "tmp")
        for v in ("ISC_USER", "ISC_PASSWORD"):
            self.env.pop(v, None)

    def prepara(self):
        for d in ("lock", "tmp", "dados"):
            os.makedirs(os.path.join(self.pasta, d), exist_ok=True)
        # the engine's own files come from the package; the configuration is ours
        for nome in ("plugins.conf", "firebird.msg", "plugins"):
            destino = os.path.join(self.pasta, nome)
            if not os.path.lexists(destino):
                os.symlink(os.path.join(LIB, nome), destino)
        # the character sets' module is copied: reached through a link, the
        # server finds none of its character sets
        intl = os.path.join(self.pasta, "intl")
        if not os.path.isdir(intl):
            os.makedirs(intl)
            for nome in ("libfbintl.so", "fbintl.conf"):
                shutil.copyfile(os.path.join(LIB, "intl", nome), os.path.join(intl, nome))
        with open(os.path.join(self.pasta, "databases.conf"), "w") as f:
            f.write("")
        self.escreveConf()
        seguranca = os.path.join(self.pasta, "security3.fdb")
        if os.path.exists(seguranca):
            return
        # the security database made by the embedded engine, SYSDBA with the
        # password given (Srp, the server's default authentication)
        isql = "/usr/bin/isql-fb"
        if not os.path.exists(isql):
            raise RuntimeError("isql-fb não encontrado (pacote firebird3.0-utils)")
        senha = self.senha.replace("'", "''")
        for sql, banco in (
            ("create database '%s';" % seguranca, []),
            ("create user SYSDBA password '%s' using plugin Srp; commit;" % senha, [seguranca]),
        ):
            r = subprocess.run([isql, "-q", "-user", "SYSDBA"] + banco, input=sql.encode(),
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if r.returncode != 0 or b"Statement failed" in r.stdout:
                raise RuntimeError("base de segurança não criada: " + r.stdout.decode(errors="replace"))

    def escreveConf(self):
        with open(os.path.join(self.pasta, "firebird.conf"), "w") as f:
            f.write("RemoteServicePort = %d\n" % self.porta)
            f.write("RemoteBindAddress = 127.0.0.1\n")
            f.write("SecurityDatabase = %s\n" % os.path.join(self.pasta, "security3.fdb"))
            f.write("ServerMode = Super\n")
            # databases only in the data folder
            f.write("DatabaseAccess = Restrict %s\n" % os.path.join(self.pasta, "dados"))

    def inicia(self, mesmaPorta=False):
        if not os.path.exists(self.programa):
            raise RuntimeError(
                "servidor Firebird não encontrado em %s: instale o pacote firebird3.0-server "
                "(./scripts/install-deps o instala)" % self.programa)
        tentativas = 1 if mesmaPorta else 5
        ultimo = ""
        for _ in range(tentativas):
            if not mesmaPorta:
                self.porta = livre()
            self.escreveConf()
            self.proc = subprocess.Popen([self.programa], env=self.env, cwd=self.pasta,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                         stderr=subprocess.STDOUT)
            limite = time.monotonic() + 30
            while time.monotonic() < limite:
                if self.proc.poll() is not None:
                    break
                if aceita(self.porta):
                    return
                time.sleep(0.05)
            ultimo = self.encerra(signal.SIGKILL)
        raise RuntimeError("o servidor Firebird não atendeu na porta %d: %s" % (self.porta, ultimo))

    def encerra(self, sinal):
        saida = ""
        if self.proc is None:
            return saida
        if self.proc.poll() is None:
            self.proc.send_signal(sinal)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        try:
            saida = self.proc.stdout.read().decode(errors="replace").strip()
        except Exception:
            pass
        self.proc = None
        # the port free again before the next start on it
        limite = time.monotonic() + 10
        while aceita(self.porta) and time.monotonic() < limite:
            time.sleep(0.05)
        return saida


def main():
    if len(sys.argv) != 2:
        print("ERRO uso: servidor_firebird.py PASTA", flush=True)
        return 2
    senha = os.environ.get("REPPELM_TESTE_SENHA_FB", "")
    if not senha:
        print("ERRO sem senha do SYSDBA (REPPELM_TESTE_SENHA_FB)", flush=True)
        return 2
    s = Servidor(sys.argv[1], senha)
    rele = None
    try:
        s.prepara()
        s.inicia()
    except Exception as e:  # the test shows it as its failure
        s.encerra(signal.SIGKILL)
        print("ERRO %s" % e, flush=True)
        return 1
    print("PORTA %d" % s.porta, flush=True)
    try:
        for linha in sys.stdin:
            partes = linha.split()
            if not partes:
                continue
            comando = partes[0]
            try:
                # undone by itself after the time given
                depois = int(partes[1]) / 1000.0 if len(partes) > 1 else None
                if comando == "para":
                    s.encerra(signal.SIGKILL)
                elif comando == "inicia":
                    s.inicia(mesmaPorta=True)
                elif comando == "rele":
                    if rele is None:
                        rele = Rele(s.porta)
                    print("ok %d" % rele.porta, flush=True)
                    continue
                elif comando in ("corta", "prende", "religa", "desliga"):
                    if rele is None:
                        raise RuntimeError("sem rele")
                    if comando == "corta":
                        rele.aberto.clear()
                    elif comando == "prende":
                        rele.prende()
                    elif comando == "religa":
                        rele.religa()
                    else:
                        rele.desliga()
                    if depois is not None and comando in ("corta", "prende"):
                        threading.Timer(depois, rele.religa).start()
                elif comando == "vivo":
                    if s.proc is None or s.proc.poll() is not None:
                        saida = s.encerra(signal.SIGKILL) if s.proc is not None else ""
                        raise RuntimeError("o servidor terminou: " + saida.replace("\n", " | "))
                elif comando in ("congela", "descongela"):
                    s.proc.send_signal(signal.SIGSTOP if comando == "congela" else signal.SIGCONT)
                    if depois is not None and comando == "congela":
                        proc = s.proc
                        threading.Timer(depois, lambda: proc.send_signal(signal.SIGCONT)).start()
                else:
                    raise RuntimeError("comando desconhecido: " + comando)
                print("ok", flush=True)
            except Exception as e:
                print("ERRO %s" % e, flush=True)
    finally:
        # the server keeps nothing the test wants, and takes its time over
        # an orderly stop
        s.encerra(signal.SIGKILL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
