# Measures the NC editor from its pixels, as ImageMagick's txt: format prints them (8-bit RGB, no alpha)
# for a box holding the editor's gutter and text without frame and scroll bars, and prints the measures
# as shell assignments in window pixels (x0 and y0 the box's top left):
#   editor_left        the first column right of the gutter
#   editor_top         the top of a line's height centred on the first line's number
#   editor_pitch       the distance between lines, empty when the gutter shows fewer than two numbers
#   editor_cells_left  where the first character's cell starts, in hundredths of a pixel
#   editor_cell        the width of a character's cell, in hundredths of a pixel
# The editor's fonts differ from one machine to another, so none of these is fixed: the gutter is the
# band at the left in one colour, each line number in it a run of ink rows whose top is the same for
# every line; the text's characters are cells of one width (not always a whole pixel), and the columns
# where cells meet are blank on every line.
BEGIN { FS = "[ ,:()]+" }
NR == 1 { next }
{
    x = $1; y = $2
    colour[x, y] = $6
    if (x == 0) leftColours[$6]++
    if (0.299 * $3 + 0.587 * $4 + 0.114 * $5 < 128) ink[x, y] = 1
    if (x >= width) width = x + 1
    if (y >= height) height = y + 1
}
END {
    for (c in leftColours) if (leftColours[c] > leftColours[gutter]) gutter = c
    for (left = 0; left < width; left++) {
        n = 0
        for (y = 0; y < height; y++) n += colour[left, y] == gutter
        if (n < height / 2) break
    }

    numbers = 0
    for (y = 0; y < height; y++) {
        inked = 0
        for (x = 0; x < left && !inked; x++) inked = ink[x, y]
        if (inked && !previous) top[++numbers] = y
        if (!inked && previous && numbers == 1) firstBottom = y - 1
        previous = inked
    }
    if (numbers < 2) { print "editor_pitch="; exit }
    # The most common step between numbers, so that a number cut off at the bottom does not count.
    for (i = 2; i <= numbers; i++) steps[top[i] - top[i - 1]]++
    for (s in steps) if (steps[s] > steps[pitch]) pitch = s

    last = left
    for (x = left; x < width; x++) {
        for (y = 0; y < height; y++) profile[x] += ink[x, y]
        if (profile[x]) last = x
        total += profile[x]
    }
    mean = total / (last - left + 1)
    # Each width (in steps of 0.05 px) with its best start: the mean ink on the columns where its cells
    # would meet. Multiples of the true width fit too, and the near misses of it almost: the cell is the
    # best fit among the widths up to a fifth above the smallest that fits.
    for (cell = 500; cell <= 1600; cell += 5) {
        fit[cell] = 1e9
        for (start = left * 100; start < left * 100 + cell; start += 10) {
            sum = 0; n = 0
            for (b = start; b <= last * 100; b += cell) { sum += profile[int(b / 100 + 0.5)]; n++ }
            if (sum / n < fit[cell]) { fit[cell] = sum / n; cellStart[cell] = start }
        }
        if (!smallest && fit[cell] < mean / 20) smallest = cell
    }
    if (!smallest) { print "editor_pitch="; exit }
    best = smallest
    for (cell = smallest; cell <= smallest * 1.2; cell += 5) if (fit[cell] < fit[best]) best = cell

    printf "editor_left=%d editor_top=%d editor_pitch=%d editor_cells_left=%d editor_cell=%d\n",
        x0 + left, y0 + int((top[1] + firstBottom + 1 - pitch) / 2), pitch, x0 * 100 + cellStart[best], best
}
