// Form POST as multipart/form-data (RFC 7578): the text fields in order, then at most one file part.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebRequest;

struct MultipartFile {
    std::string fieldName;
    std::string fileName;
    std::string mimeType;
    std::string bytes;
};

struct MultipartForm {
    std::vector<std::pair<std::string, std::string>> fields;  // in order
    std::optional<MultipartFile> file;                        // sent last

    // The encoded body and its "Content-Type" value. The boundary is derived from the content, so
    // the same form always encodes the same way, and is checked not to occur in it.
    std::pair<std::string, std::string> Encode() const;
};

// A POST of the form to `url`, not yet sent.
std::shared_ptr<WebRequest> PostForm(std::string url, const MultipartForm& form);

}  // namespace engine
