#pragma once
// One plain-text mail and the server it goes through. The server's account and password are
// secrets: nothing here is ever logged.

#include <string>

namespace engine {

struct MailMessage {
    std::string from;
    std::string to;
    /// UTF-8; encoded for the header when it is not plain ASCII.
    std::string subject;
    /// UTF-8 text; sent in Base64, so any line or character goes through unchanged.
    std::string body;
};

struct MailServer {
    std::string host;
    int port = 587;
    std::string account;
    std::string password;
    /// Certificate authorities to trust instead of the system's (a file of PEM certificates); empty
    /// for the system's.
    std::string caFile;
};

} // namespace engine
