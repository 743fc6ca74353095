#pragma once
// The records and enumerations that describe one REST request and its response.
// Records are plain values and are copied wherever they pass.

#include <cstdint>
#include <string>

enum class TRESTRequestType : std::uint8_t {
  RequestNone = 0,  // no method; a request of this kind is refused
  RequestGET = 1,
  RequestPOST = 2,
  RequestPUT = 3,
  RequestDELETE = 4,
};

enum class TRESTBodyType : std::uint8_t {
  BodyTextPlain = 0,
  BodyTextHTML = 1,
  BodyJSON = 2,
  BodyFormURLEncoded = 3,
};

struct TRESTRequestDTO {
  TRESTRequestType RequestType = TRESTRequestType::RequestNone;
  TRESTBodyType BodyType = TRESTBodyType::BodyTextPlain;
  std::string BaseURL;        // base address of the service
  std::string Endpoint;       // resource path appended to the base address
  std::string Parameters;     // query text appended after "?" when not empty, unencoded
  std::string Authorization;  // value of the "Authorization" header when not empty
  std::string UserAgent;      // user agent of the client when not empty
  std::string Body;
};

struct TRESTResponseDTO {
  std::int32_t StatusCode = 0;
  TRESTBodyType BodyType = TRESTBodyType::BodyTextPlain;
  std::string Body;
};
