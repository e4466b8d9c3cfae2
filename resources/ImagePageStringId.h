#pragma once

// Numbers of the texts of the track sheet's "Image" page and of the image set on the command
// line; they never had resource numbers, so they are numbered from 59100 on.
namespace korv::str {

constexpr int ImageSetFilter = 59100;
constexpr int ImgOpenNew = 59101;
constexpr int ImgRelease = 59102;
constexpr int ImgProperties = 59103;
constexpr int ImgHide = 59104;
constexpr int ImgOpenSet = 59105;
constexpr int ImgSaveSet = 59106;
constexpr int ImgPathGroup = 59107;
constexpr int CommandLineImageSet = 59110;
constexpr int CommandLineShowCurrentTrack = 59111;
constexpr int CommandLineImageViewer = 59112;

} // namespace korv::str
