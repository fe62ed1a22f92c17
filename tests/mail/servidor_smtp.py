"""The mail server of the tests: aiosmtpd on 127.0.0.1, as the test asks.

    servidor_smtp.py CONFIG

CONFIG is a JSON file: {"modo": "simples" | "starttls" | "tls" | "mudo",
"cert": PEM, "chave": PEM, "usuario": ..., "senha": ... (AUTH required when
given), "recusa": [addresses refused at RCPT], "saida": folder}. Every
message accepted is written into the folder as N.eml (as received) and
N.json (envelope, whether TLS and AUTH were used, and the message read back
by Python's own e-mail parser: subject, headers, body, attachments). "mudo"
accepts connections and never answers; "cala-apos-dados" keeps the message and never
answers its end; "cai-no-remetente" drops the connection at MAIL FROM. The server prints its port on the
first line and ends when its standard input closes.
"""
import asyncio
import email
import hashlib
import json
import logging
import os
import ssl
import sys
import threading
import warnings
from email import policy

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def main():
    # the refusals the tests provoke are no news
    logging.disable(logging.CRITICAL)
    warnings.simplefilter("ignore")
    with open(sys.argv[1], encoding="utf-8") as f:
        cfg = json.load(f)
    modo = cfg.get("modo", "simples")
    saida = cfg.get("saida", ".")
    recusa = [a.lower() for a in cfg.get("recusa", [])]
    contador = [0]

    ctx = None
    if cfg.get("cert"):
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(cfg["cert"], cfg["chave"])

    class Handler:
        async def handle_MAIL(self, server, session, envelope, address, mail_options):
            if modo == "cai-no-remetente":
                server.transport.abort()
            envelope.mail_from = address
            envelope.mail_options.extend(mail_options)
            return "250 OK"

        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address.lower() in recusa:
                return "550 5.1.1 <%s>: Recipient address rejected" % address
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            contador[0] += 1
            base = os.path.join(saida, "%03d" % contador[0])
            with open(base + ".eml", "wb") as f:
                f.write(envelope.content)
            msg = email.message_from_bytes(envelope.content, policy=policy.default)
            corpo = msg.get_body(preferencelist=("plain",))
            anexos = []
            for parte in msg.iter_attachments():
                dados = parte.get_payload(decode=True) or b""
                anexos.append({"nome": parte.get_filename(), "tamanho": len(dados),
                               "sha256": hashlib.sha256(dados).hexdigest()})
            resumo = {
                "de": envelope.mail_from,
                "para": envelope.rcpt_tos,
                "tls": server.transport.get_extra_info("ssl_object") is not None,
                "autenticado": bool(session.authenticated),
                "assunto": str(msg["Subject"] or ""),
                "from": str(msg["From"] or ""),
                "to": str(msg["To"] or ""),
                "cc": str(msg["Cc"] or ""),
                "bcc": str(msg["Bcc"] or ""),
                "confirmacao": str(msg["Disposition-Notification-To"] or ""),
                "corpo": corpo.get_content() if corpo is not None else "",
                "anexos": anexos,
                "ascii": all(b < 128 for b in envelope.content),
            }
            with open(base + ".json", "w", encoding="utf-8") as f:
                json.dump(resumo, f, ensure_ascii=False)
            if modo == "cala-apos-dados":
                await asyncio.sleep(3600)
            return "250 2.0.0 Message accepted for delivery"

    def autentica(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode("utf-8") == cfg["usuario"]
              and auth_data.password.decode("utf-8") == cfg["senha"])
        return AuthResult(success=ok, handled=False)

    opcoes = {"hostname": "teste.local"}
    if cfg.get("usuario"):
        opcoes.update(authenticator=autentica, auth_required=True, auth_require_tls=(modo == "starttls"))
    if modo == "starttls":
        opcoes.update(tls_context=ctx, require_starttls=True)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    if modo == "mudo":
        async def calado(reader, writer):
            await asyncio.sleep(3600)
        servidor = loop.run_until_complete(asyncio.start_server(calado, "127.0.0.1", 0))
    else:
        servidor = loop.run_until_complete(
            loop.create_server(lambda: SMTP(Handler(), **opcoes), "127.0.0.1", 0,
                               ssl=ctx if modo == "tls" else None))

    def fim_com_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=fim_com_stdin, daemon=True).start()
    print(servidor.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


main()
