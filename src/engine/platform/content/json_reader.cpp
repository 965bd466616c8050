#include "platform/content/json_reader.h"

#include <fmt/format.h>

#include "platform/content/bounded_read.h"
#include "platform/content/content_error.h"
#include "platform/content/content_limits.h"
#include "platform/content/json_fast_path.h"
#include "platform/content/quoted.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// RFC 6901: '~' and '/' inside a token are escaped.
std::string EscapeToken(const std::string& token) {
  std::string out;
  for (char ch : token) {
    if (ch == '~')
      out += "~0";
    else if (ch == '/')
      out += "~1";
    else
      out += ch;
  }
  return out;
}

}  // namespace

// The token nlohmann last read can be a whole megabyte of string.
std::string JsonErrorMessage(const std::string& what) {
  auto close = what.find("] ");
  std::string message = close == std::string::npos ? what : what.substr(close + 2);
  constexpr std::string_view kLastRead = "; last read: '";
  auto last = message.find(kLastRead);
  if (last == std::string::npos) return Clipped(message, 200);
  std::string_view token = std::string_view(message).substr(last + kLastRead.size());
  std::string_view rest;
  // The token ends at the last quote, or before "'; expected ..." when the parser names what it wanted.
  if (auto expected = token.rfind("'; expected "); expected != std::string_view::npos) {
    rest = token.substr(expected + 1);
    token = token.substr(0, expected);
  } else if (!token.empty() && token.back() == '\'') {
    token.remove_suffix(1);
  }
  return Clipped(message.substr(0, last), 200) + "; last read: " + Quoted(token) + Clipped(rest, 80);
}

namespace {

// Builds the document as nlohmann's own DOM parser does, checking the limits as it goes. Without
// recursion: the parser keeps its own stack, and so does this.
class CheckedBuilder {
 public:
  explicit CheckedBuilder(const std::string& file) : file_(file) {}
  Json& root() { return root_; }

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(Json::number_integer_t v) { return Put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
  bool string(Json::string_t& v) {
    if (TooLong(v)) FailLength(Here());
    return Put(std::move(v));
  }
  bool binary(Json::binary_t&) { return Put(nullptr); }  // never produced from text
  bool start_object(size_t) { return Open(Json::object()); }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& k) {
    // The pointer is built only for a message: a content file has tens of thousands of keys.
    if (TooLong(k)) {
      std::vector<std::string> at = Path();
      at.push_back(k);
      FailLength(at);
    }
    // The member is made now, null until its value comes: one lookup finds a duplicate and the slot.
    auto [member, made] = stack_.back()->get_ref<Json::object_t&>().try_emplace(std::move(k));
    if (!made) {
      std::vector<std::string> at = Path();
      at.push_back(k);  // try_emplace leaves k alone when the key is there
      Fail(at, "duplicate key");
    }
    keys_.back() = &*member;
    return true;
  }
  bool parse_error(size_t, const std::string& last, const Json::exception& e) {
    if (e.id == 406) Fail(Here(), "number " + Quoted(last) + " is out of range");
    throw ContentError(file_, "", JsonErrorMessage(e.what()));
  }

 private:
  [[noreturn]] void Fail(const std::vector<std::string>& at, const std::string& message) const {
    throw ContentError(file_, JsonPointer(at), message);
  }

  static bool TooLong(const std::string& s) { return s.size() > ContentLimits::kMaxStringBytes; }
  [[noreturn]] void FailLength(const std::vector<std::string>& at) const {
    Fail(at, fmt::format("string longer than the limit of {} bytes", ContentLimits::kMaxStringBytes));
  }

  // The pointer of the container being filled; Here() adds the slot the next value goes to.
  std::vector<std::string> Path() const {
    std::vector<std::string> at;
    for (size_t i = 0; i + 1 < stack_.size(); ++i)
      at.push_back(stack_[i]->is_array() ? std::to_string(stack_[i]->size() - 1) : keys_[i]->first);
    return at;
  }
  std::vector<std::string> Here() const {
    std::vector<std::string> at = Path();
    if (!stack_.empty())
      at.push_back(stack_.back()->is_array() ? std::to_string(stack_.back()->size()) : keys_.back()->first);
    return at;
  }

  Json* Slot(Json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    return &(keys_.back()->second = std::move(v));
  }
  bool Put(Json&& v) {
    Slot(std::move(v));
    return true;
  }
  bool Open(Json&& container) {
    if (stack_.size() >= ContentLimits::kMaxJsonDepth)
      Fail(Here(), fmt::format("nested deeper than the limit of {} levels", ContentLimits::kMaxJsonDepth));
    stack_.push_back(Slot(std::move(container)));
    keys_.push_back(nullptr);
    return true;
  }
  bool Close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  const std::string& file_;
  Json root_;
  std::vector<Json*> stack_;
  // The member each open object fills next (nullptr before its first key).
  std::vector<Json::object_t::value_type*> keys_;
};

void CheckNoNul(std::string_view text, const std::string& file) {
  size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return;
  size_t line = 1, column = 1;
  for (size_t i = 0; i < nul; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  throw ContentError(file, "",
                     fmt::format("NUL byte at line {}, column {} (content is plain text)", line, column));
}

}  // namespace

std::string JsonPointer(const std::vector<std::string>& tokens) {
  std::string out;
  for (const std::string& t : tokens) out += "/" + Clipped(EscapeToken(t));
  return out;
}

nlohmann::json ParseContentJson(std::string_view text, const std::string& file) {
  // Right content takes the fast path; anything it declines is read again here for its message.
  if (Json fast; ParseValidJson(text, fast)) return fast;
  CheckNoNul(text, file);
  CheckedBuilder builder(file);
  Json::sax_parse(text.begin(), text.end(), &builder);
  return std::move(builder.root());
}

nlohmann::json ReadContentJson(const std::filesystem::path& path, const std::string& file) {
  BoundedRead read = ReadAssetFile(path, ContentLimits::kMaxFileBytes);
  if (read.status == BoundedRead::Status::NotAFile) throw ContentError(file, "", "not a regular file");
  if (read.status == BoundedRead::Status::TooLarge)
    throw ContentError(file, "",
                       fmt::format("file larger than the limit of {} bytes", ContentLimits::kMaxFileBytes));
  if (read.status != BoundedRead::Status::Ok) throw ContentError(file, "", "cannot read the file");
  return ParseContentJson(read.text, file);
}

}  // namespace platform
