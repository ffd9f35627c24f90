#ifndef TARNWICK_SIM_CONTROL_H
#define TARNWICK_SIM_CONTROL_H

/* Control interface of the simulated adapter and servo, for tests, benchmarks and demos.
 * Exported beside the driver entries by the simulated driver library. A program that runs the
 * library in a process of its own sets it up through the environment instead, and gets its logs
 * in a file: SimEnvironment.cpp. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Exported by the library, imported by its users; the Windows build marks both sides. */
#if defined(_WIN32)
#if defined(SIM_BUILDING_DRIVER)
#define SIM_API __declspec(dllexport)
#else
#define SIM_API __declspec(dllimport)
#endif
#else
#define SIM_API __attribute__((visibility("default")))
#endif

/* Back to the start: one device listed and closed, factory servo, no faults, empty logs, line
 * time modelled, no read time-out cap. Times in the logs count from here. */
SIM_API void sim_reset(void);

/* Lists the adapter (1) or no device (0). */
SIM_API void sim_set_device_present(int present);
/* Lists `count` other devices before the adapter, under the description "GPS Receiver": silent
 * (talking 0: nothing ever comes back) or talking (1: a stream of text that never echoes). None
 * of what the tool writes to them reaches the servo's line or the write log. */
SIM_API void sim_set_foreign_devices(int count, int talking);
/* Unplugs the adapter: every later call on the handle that was open fails, and no device is
 * listed until sim_replug, after which a new FT_Open works. */
SIM_API void sim_unplug(void);
SIM_API void sim_replug(void);
/* Unplugs the adapter right after the nth write from now (1: the next) has gone to the servo; with
 * the serial line running, "now" is once its side has taken what the tool wrote before. */
SIM_API void sim_unplug_at_write(int n);

/* The same servo on the other side of a pseudo-terminal, for the tool's serial-port link: what
 * the tool writes there goes to the servo line above (write log, servo, faults, line time), and
 * the line's echo and the servo's replies come back. sim_serial_start copies the port's name,
 * which stays the same across sim_unplug and sim_replug (which hang the terminal up and give a
 * new one); returns 0, or -1 when the system gives no terminal. While it runs, the queries of the
 * write log, the collisions and the servo, and sim_clear_logs, first wait until the servo's side
 * has taken what the tool wrote to the terminal, so that they answer as for the driver. */
SIM_API int sim_serial_start(char* port, size_t capacity);
SIM_API void sim_serial_stop(void);
/* The terminal behind the port's name now ("/dev/pts/3"); returns its length, 0 while unplugged. */
SIM_API size_t sim_serial_terminal(char* buffer, size_t capacity);
/* The line as the tool left the terminal: speed, data bits, stop bits (a terminal keeps no
 * parity). Returns 0, or -1 when the serial line does not run. */
SIM_API int sim_serial_line(uint32_t* baud, int* data_bits, int* stop_bits);

/* Makes a driver entry ("FT_Open", "FT_Write", "FT_Read", "FT_Purge", "FT_SetBaudRate", ...)
 * fail: after `after_calls` more successful calls, the next `times` calls fail (-1: all). */
SIM_API void sim_fail(const char* entry, int after_calls, int times);
SIM_API void sim_clear_faults(void);

/* The servo: its ID; silent for the next n read requests (-1 for ever, 0 answers); replies spoiled
 * (0 sound, 1 a wrong checksum, 2 a wrong header with a good checksum, 3 only the first half of
 * the reply, 4 noise of the reply's length, 5 the reply with five more bytes after it); answers
 * reads for any second ID value with its own. */
SIM_API void sim_set_servo_id(uint8_t id_byte, uint16_t id_word);
SIM_API void sim_set_servo_silent(int requests);
SIM_API void sim_set_corrupt_replies(int mode);
SIM_API void sim_set_answer_any_id_word(int on);
/* The servo's stored block (what reads return) and the block it runs with (after applies). */
SIM_API void sim_get_servo_block(uint8_t block[15]);
SIM_API void sim_set_servo_block(const uint8_t block[15]);
SIM_API void sim_get_servo_live_block(uint8_t block[15]);
/* The position the servo follows on its channel, from the last frame; -1 before any. */
SIM_API int sim_servo_position(void);
/* Read requests the servo has seen, answered or not. */
SIM_API int sim_servo_read_requests(void);

/* Models the line's time per byte (1), or delivers bytes at once (0). */
SIM_API void sim_set_line_time(int on);
/* Caps every read's wait at this many milliseconds (0: the time-out that the tool set). */
SIM_API void sim_set_read_timeout_cap_ms(uint32_t ms);

/* Now, in ns since the reset: the clock of the write log's times. */
SIM_API int64_t sim_now_ns(void);

/* Every FT_Write call, successful or not, with its bytes as they went to the driver. */
SIM_API size_t sim_write_count(void);
/* Copies write `index`; returns its size (0 past the end) and its time in ns since the reset,
 * and whether it succeeded. */
SIM_API size_t sim_write_get(size_t index, uint8_t* buffer, size_t capacity, int64_t* time_ns,
                             int* succeeded);
/* Every driver call but FT_Write's bytes, as text: "FT_SetBaudRate(9600)" and so on. */
SIM_API size_t sim_call_count(void);
SIM_API size_t sim_call_get(size_t index, char* buffer, size_t capacity);
SIM_API void sim_clear_logs(void);

/* Frames written while a configuration exchange was under way: from a read request to its
 * two reads, from a write or default packet to the next packet. A failed driver call, a close or
 * an open ends the exchange: the tool has given it up. */
SIM_API int sim_collisions(void);

/* 1 while a handle is open, or the tool holds the serial line's terminal. */
SIM_API int sim_is_open(void);

#ifdef __cplusplus
}
#endif

#endif
