/* The interface of libsonimur.so, the voice recorder bridge: one voice recorder control at a
 * time, created inside a window of the caller and driven by four requests. The program loads
 * the library at run time and looks each function up by name; nothing links against it.
 *
 * Every function returns 1 when it acted and 0 otherwise. They are called from the thread that
 * runs the Qt application. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
class QWidget;
extern "C" {
#else
typedef struct QWidget QWidget;
#endif

#if defined(SONIMUR_BUILDING)
#define SONIMUR_API __attribute__((visibility("default")))
#else
#define SONIMUR_API
#endif

/* Bits of the flags of vbCreateVoiceControl. */
#define SONIMUR_NO_OK_CANCEL 0x01u  /* no OK and Cancel buttons */
#define SONIMUR_NO_NOTIFY 0x02u     /* no notifications to the parent */
#define SONIMUR_NO_OK 0x08u         /* no OK button */
#define SONIMUR_PLAY_ONLY 0x20u     /* play the named file; no recording */
#define SONIMUR_NOT_MOVABLE 0x40u   /* the control stays where it was put */
#define SONIMUR_HIDDEN 0x80u        /* create the control hidden */

/* Longest accepted file name, in UTF-16 code units; longer names are refused. */
#define SONIMUR_MAX_FILE_NAME 259

/* Creates the control in parent (a QWidget, or null for a window of its own) at x, y, recording
 * to and playing from fileName (UTF-8; null or empty lets the control choose a name in the
 * user's documents folder). A control that already exists is finished first, as by sonimurOk.
 * 0 when the file name is missing in play-only mode, is too long or is not valid UTF-8, or when
 * no Qt application runs; 1 otherwise. */
SONIMUR_API int32_t vbCreateVoiceControl(QWidget* parent, uint32_t flags, int32_t x, int32_t y,
                                         const char* fileName);
/* Starts recording; 0 without a control. */
SONIMUR_API int32_t sonimurRec(void);
/* Plays the file; 0 without a control. */
SONIMUR_API int32_t sonimurPlay(void);
/* Stops recording or playing; a recording is written out. 0 without a control. */
SONIMUR_API int32_t sonimurStop(void);
/* Finishes the control, keeps the recording and closes the control; 0 without a control. */
SONIMUR_API int32_t sonimurOk(void);

typedef int32_t (*SonimurCreateFunction)(QWidget*, uint32_t, int32_t, int32_t, const char*);
typedef int32_t (*SonimurRequestFunction)(void);

#ifdef __cplusplus
}
#endif
