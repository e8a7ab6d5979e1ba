// libFuzzer target for what the service reads from clients: the HTTP request (with the service's
// header and body limits), its target's path and query, and the JSON bodies of the score
// submission, the aircraft update and the posted run.
#include <boost/beast/http.hpp>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/src/Config.h"
#include "server/src/RequestReader.h"

using namespace tarvik::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Limits limits;
  Errors errors;
  // The bytes as a body straight away, so the JSON reader is reached without an HTTP wrapper.
  ReadScoreBody(bytes, limits, errors);
  ReadAircraftBody(bytes, errors);
  ReadRunBody(bytes, limits, errors);

  namespace http = boost::beast::http;
  http::request_parser<http::string_body> parser;
  parser.header_limit(static_cast<uint32_t>(limits.headerLimit));
  parser.body_limit(limits.bodyLimit);
  parser.eager(true);
  boost::beast::error_code ec;
  parser.put(boost::asio::buffer(bytes.data(), bytes.size()), ec);
  if (!ec && !parser.is_done()) parser.put_eof(ec);
  if (ec || !parser.is_done()) return 0;
  const auto& req = parser.get();
  ReadTarget(std::string_view(req.target().data(), req.target().size()), errors);
  ReadScoreBody(req.body(), limits, errors);
  ReadAircraftBody(req.body(), errors);
  ReadRunBody(req.body(), limits, errors);
  return 0;
}
