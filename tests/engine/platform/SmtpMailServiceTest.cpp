// Mail through a local SMTP server the test starts, with STARTTLS on a certificate made now: a mail
// arrives whole (sender, recipient, account, text) over TLS; an untrusted certificate, a wrong host
// name, a server without STARTTLS or a refused login fail the send, and the password never goes out
// before the server has been checked.

#include "engine/platform/SmtpMailService.h"

#include "tests/support/SmtpTestServer.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using game::testing::SmtpTestServer;
using game::testing::TempDataFolder;
using game::testing::TestCertificates;

class SmtpMailServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempDataFolder>("smtp", TempDataFolder::Kind::Plain);
        certificates = std::make_unique<TestCertificates>(folder->root() / "certificates");
    }
    static void TearDownTestSuite() {
        certificates.reset();
        folder.reset();
    }

    static engine::MailServer Server(int port) {
        engine::MailServer server;
        server.host = "localhost";
        server.port = port;
        server.account = SmtpTestServer::ACCOUNT;
        server.password = SmtpTestServer::PASSWORD;
        server.caFile = certificates->caFile().string();
        return server;
    }

    static engine::MailMessage Message() {
        return {SmtpTestServer::ACCOUNT, "makers@hallowgrit.test", "2 stars (Compréhension)",
                "Commentaire : the third city's tempo\r\n.\nis too fast ✓\nEmail : ada@example.test"};
    }

    static std::string Send(const engine::MailServer& server, const engine::MailMessage& message) {
        engine::SmtpMailService service;
        std::shared_ptr<engine::MailSend> send = service.Send(server, message);
        send->Wait();
        EXPECT_TRUE(send->IsDone());
        return send->state() == engine::MailSend::State::Sent ? std::string() : send->error();
    }

    std::filesystem::path Out(const std::string& name) const { return folder->root() / name; }

    static inline std::unique_ptr<TempDataFolder> folder;
    static inline std::unique_ptr<TestCertificates> certificates;
};

TEST_F(SmtpMailServiceTest, DeliversTheMailOverStartTlsWithTheAccount) {
    ASSERT_TRUE(certificates->ok()) << "openssl could not make the certificates";
    SmtpTestServer server(certificates->certificate("localhost"), certificates->key("localhost"),
                          Out("good"));
    ASSERT_NE(server.port(), 0) << "the test server did not start";
    const engine::MailMessage message = Message();
    EXPECT_EQ(Send(Server(server.port()), message), "");
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["from"], message.from);
    EXPECT_EQ(mails[0]["to"], nlohmann::json::array({message.to}));
    EXPECT_EQ(mails[0]["account"], SmtpTestServer::ACCOUNT);
    EXPECT_TRUE(mails[0]["tls"].get<bool>());
    EXPECT_EQ(SmtpTestServer::HeaderOf(mails[0], "Subject"), message.subject);
    EXPECT_EQ(SmtpTestServer::HeaderOf(mails[0], "From"), "<" + message.from + ">");
    EXPECT_EQ(SmtpTestServer::HeaderOf(mails[0], "To"), "<" + message.to + ">");
    EXPECT_EQ(SmtpTestServer::BodyOf(mails[0]), message.body) << "the text arrives byte for byte";
}

TEST_F(SmtpMailServiceTest, RefusesServersItCannotTrustAndNeverSendsThePasswordToThem) {
    ASSERT_TRUE(certificates->ok()) << "openssl could not make the certificates";
    struct Case {
        const char* name;
        const char* certificate;
        bool starttls;
        const char* password;
        const char* host;
        bool loginTried; // a login reached the server (over TLS only)
    };
    const Case cases[] = {
        {"certificate of an authority nobody trusts", "untrusted", true, SmtpTestServer::PASSWORD,
         "localhost", false},
        {"certificate for another host name", "wrong-host", true, SmtpTestServer::PASSWORD, "localhost",
         false},
        {"server without STARTTLS", "localhost", false, SmtpTestServer::PASSWORD, "localhost", false},
        {"wrong password", "localhost", true, "not-the-password", "localhost", true},
        {"host setting carrying a path", "localhost", true, SmtpTestServer::PASSWORD, "localhost/x", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server(certificates->certificate(c.certificate), certificates->key(c.certificate),
                              Out("refused-" + std::to_string(index++)), c.starttls);
        ASSERT_NE(server.port(), 0);
        engine::MailServer settings = Server(server.port());
        settings.password = c.password;
        settings.host = c.host;
        const std::string error = Send(settings, Message());
        EXPECT_NE(error, "") << "the send must fail";
        EXPECT_EQ(error.find(SmtpTestServer::PASSWORD), std::string::npos);
        EXPECT_EQ(error.find(SmtpTestServer::ACCOUNT), std::string::npos);
        EXPECT_TRUE(server.Mails().empty());
        int logins = 0;
        for (const auto& event : server.Events())
            if (event["event"] == "auth") {
                ++logins;
                EXPECT_TRUE(event["tls"].get<bool>()) << "a login in the clear";
            }
        EXPECT_EQ(logins > 0, c.loginTried);
    }
}

TEST(SmtpMailCompose, ComposesUtf8SubjectsAndBase64BodiesOnCrlfLines) {
    const std::string text = engine::SmtpMailService::Compose(
        {"a@b.test", "c@d.test", "1 star (Bug)\r\nBcc: e@f.test", std::string(100, 'x')});
    EXPECT_EQ(text.find("\nBcc:"), std::string::npos) << "a line break in the subject adds no header";
    EXPECT_NE(text.find("Subject: =?UTF-8?B?"), std::string::npos);
    const std::string plain = engine::SmtpMailService::Compose({"a@b.test", "c@d.test", "3 stars ()", "hi"});
    EXPECT_NE(plain.find("\r\nSubject: 3 stars ()\r\n"), std::string::npos);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_EQ(text[i - 1], '\r') << "at " << i;
        }
    }
}

} // namespace
