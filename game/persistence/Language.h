#pragma once
// The shipped languages. The numbers are fixed: scene data refers to languages by them.
namespace tarvik {

enum class Language : int {
  Chinese = 0,
  English = 1,
  Spanish = 2,
  Arabic = 3,
  German = 4,
  Korean = 5,
  French = 6,
  Russian = 7,
  Japanese = 8,
  Italian = 9,
  Portuguese = 10,
  Vietnamese = 11,
  Thai = 12,
};

}  // namespace tarvik
