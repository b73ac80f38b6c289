#pragma once
// The player's own photo, delivered by the host after it let the player pick and crop one.

// Writes the photo (JPEG bytes) to "headTmp.jpg" in the temporary directory and asks the game
// server to take it (HTTP request 9001). Nothing is sent when the file cannot be written.
void GC_uploadPhoto(const void* bytes, long long size);

// The host's answer to the photo picker: a size above 0 uploads the photo.
void nativeUploadPhoto(const void* bytes, int size);
