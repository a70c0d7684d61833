/*
 * Makes throwaway TLS certificates with the openssl command, runs a Python SMTP server as a child
 * process, and reads back what that server recorded. The certificate files must exist before a
 * server is started with them. The server reports its port through a pipe, while mails and events
 * come back as JSON files in the output folder, read anew on each call. The static helpers then
 * take a recorded mail apart into decoded headers and body.
 */
#include "tests/support/SmtpTestServer.h"

#include "engine/crypto/Base64.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace game::testing {

namespace {

// Runs through the shell with all output discarded, so the exit status is the only sign of
// failure.
bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quote(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string Decode(const std::string& base64) {
    std::string clean;
    // Base64 in a mail is wrapped over several lines; dropping the breaks joins it into one run
    // for the decoder.
    std::copy_if(base64.begin(), base64.end(), std::back_inserter(clean),
                 [](char c) { return c != '\r' && c != '\n'; });
    const std::vector<uint8_t> bytes = engine::Base64::Decode(clean);
    return std::string(bytes.begin(), bytes.end());
}

// One JSON value per line. A file that can't be opened gives an empty list, while a malformed line
// throws from parse.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    // -nodes leaves the private keys without a passphrase, so openssl never stops to ask for one.
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    {
        std::ofstream(folder_ / "ca.cnf") << "[req]\ndistinguished_name=dn\nx509_extensions=ca\n[dn]\n"
                                             "[ca]\nbasicConstraints=critical,CA:TRUE\n"
                                             "keyUsage=critical,keyCertSign,cRLSign\n"
                                             "subjectKeyIdentifier=hash\n";
    }
    auto makeCa = [&](const std::string& name, const std::string& subject) {
        return Run("openssl req -x509" + ec + " -days 2 -config " + Quote(folder_ / "ca.cnf") +
                   " -subj '/CN=" + subject + "' -keyout " + Quote(folder_ / (name + ".key")) + " -out " +
                   Quote(folder_ / (name + ".pem")));
    };
    auto makeServer = [&](const std::string& name, const std::string& dnsName, const std::string& ca,
                          int serial) {
        // The DNS name goes into subjectAltName, where TLS clients look for the host. The stream
        // is a temporary that closes at the end of its statement, so the file is complete before
        // openssl reads it.
        const std::filesystem::path ext = folder_ / (name + ".ext");
        std::ofstream(ext) << "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                              "extendedKeyUsage=serverAuth\nsubjectAltName=DNS:"
                           << dnsName << "\n";
        // Two steps: a new key with a signing request, then a certificate signed by the chosen CA,
        // whose .pem and .key must already be there.
        return Run("openssl req -new" + ec + " -subj '/CN=" + dnsName + "' -keyout " +
                   Quote(folder_ / (name + ".key")) + " -out " + Quote(folder_ / (name + ".csr"))) &&
               Run("openssl x509 -req -days 2 -set_serial " + std::to_string(serial) + " -in " +
                   Quote(folder_ / (name + ".csr")) + " -CA " + Quote(folder_ / (ca + ".pem")) + " -CAkey " +
                   Quote(folder_ / (ca + ".key")) + " -extfile " + Quote(ext) + " -out " +
                   Quote(folder_ / (name + ".pem")));
    };
    // The CAs come first because the server certificates are signed with them, and the first
    // failure skips the rest. The results are one certificate that fits localhost, one from the
    // same CA for another host, and one for localhost from a second CA, so a client trusting only
    // "ca" can be tested on each kind of refusal.
    ok_ = makeCa("ca", "Hallowgrit Test CA") && makeCa("other-ca", "Untrusted Test CA") &&
          makeServer("localhost", "localhost", "ca", 1) &&
          makeServer("wrong-host", "mail.elsewhere.test", "ca", 2) &&
          makeServer("untrusted", "localhost", "other-ca", 3);
}

SmtpTestServer::SmtpTestServer(const std::filesystem::path& certificate, const std::filesystem::path& key,
                               const std::filesystem::path& out, bool starttls)
    : out_(out) {
    std::filesystem::create_directories(out_);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    const std::string script = (SourceDir() / "tests" / "support" / "smtp_test_server.py").string();
    std::vector<std::string> args{"python3",    script,       "--cert",    certificate.string(),
                                  "--key",      key.string(), "--account", ACCOUNT,
                                  "--password", PASSWORD,     "--out",     out_.string()};
    if (!starttls)
        args.emplace_back("--no-starttls");
    // These pointers refer into the strings of `args`, so the list must be complete before they
    // are taken and must outlive the spawn call.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and the read end, which only the
    // parent uses, is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end: otherwise the read below would never see end of file
    // if the child exited without printing a line.
    close(pipeEnds[1]);
    if (spawned != 0) {
        // Keeps the destructor from signalling or waiting for a process that was never started.
        pid_ = -1;
        close(pipeEnds[0]);
        return;
    }
    // The server prints its port first thing, or exits.
    std::string line;
    char c;
    // Blocks until the first newline or the end of the pipe, which makes the constructor wait for
    // the server's report.
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(pipeEnds[0]);
    // "PORT 2525" gives 2525, read from offset 5; with any other line `port_` keeps its initial
    // value.
    if (line.rfind("PORT ", 0) == 0)
        port_ = std::atoi(line.c_str() + 5);
}

SmtpTestServer::~SmtpTestServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the child, so no zombie remains and the server has ended before the
        // destructor returns.
        waitpid(pid_, &status, 0);
    }
}

std::vector<nlohmann::json> SmtpTestServer::Mails() const {
    std::vector<nlohmann::json> mails;
    // Mails are numbered from 1, and the first number without a file ends the list, so they are
    // returned in numeric order.
    for (int n = 1;; ++n) {
        std::ifstream in(out_ / ("mail-" + std::to_string(n) + ".json"));
        if (!in)
            break;
        mails.push_back(nlohmann::json::parse(in));
    }
    return mails;
}

std::vector<nlohmann::json> SmtpTestServer::Events() const {
    return ReadLines(out_ / "events.jsonl");
}

std::string SmtpTestServer::BodyOf(const nlohmann::json& mail) {
    const std::string data = mail.value("data", "");
    // The first empty line separates headers from body; the 4 skips its two CRLF pairs. The body
    // is taken to be Base64, and data with no such line gives an empty string.
    const size_t start = data.find("\r\n\r\n");
    return start == std::string::npos ? std::string() : Decode(data.substr(start + 4));
}

std::string SmtpTestServer::HeaderOf(const nlohmann::json& mail, const std::string& name) {
    std::istringstream in(mail.value("data", ""));
    // getline removes only the "\n", so the empty line ending the headers reads as "\r". Stopping
    // there keeps body text from being mistaken for a header.
    for (std::string line; std::getline(in, line) && line != "\r";) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A match at position 0 is a prefix test, so the name must match exactly, including case,
        // and the first such header wins.
        if (line.rfind(name + ": ", 0) != 0)
            continue;
        std::string value = line.substr(name.size() + 2);
        const std::string prefix = "=?UTF-8?B?";
        // An encoded word such as "=?UTF-8?B?SGk=?=" has 16 characters: less the prefix of 10 and
        // the closing "?=" of 2, "SGk=" remains and decodes to "Hi". Other values are returned as
        // they stand.
        if (value.rfind(prefix, 0) == 0 && value.size() > prefix.size() + 2)
            return Decode(value.substr(prefix.size(), value.size() - prefix.size() - 2));
        return value;
    }
    return {};
}

} // namespace game::testing
